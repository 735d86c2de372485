// "NewCamera": each message makes a camera in its initial state; a deleted camera's id goes
// to the next one.
#include "RendererFixture.h"
#include "core/messages/RendererObjectMessages.h"

namespace {

class NewCameraTest : public RendererTest {
protected:
    int NewCamera() {
        int id = -1;
        auto* m = new msgr::MsgNewCamera;
        m->_Id = &id;
        Send("NewCamera", m);
        return id;
    }
};

}  // namespace

TEST_F(NewCameraTest, EachMessageMakesACameraAndADeletedIdIsReused) {
    const int first = NewCamera();
    const int second = NewCamera();
    ASSERT_GE(first, 0);
    EXPECT_NE(first, second);
    renderer::Camera* camera = renderer::Camera::Registry.Get(first);
    ASSERT_NE(nullptr, camera);
    EXPECT_EQ(0.0f, camera->GetRotation());
    auto* m = new msgr::MsgDeleteCamera;
    m->_Camera = first;
    Send("DeleteCamera", m);
    EXPECT_EQ(nullptr, renderer::Camera::Registry.Get(first));
    EXPECT_EQ(first, NewCamera());
}
