// Cameras: the up vector, direction and view matrix of Recalc, the roll's normalisation, the
// camera record file, and the camera messages with their errors.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "RendererFixture.h"
#include "core/messages/RendererObjectMessages.h"
#include "renderer/Camera.h"
#include "support/ImageFiles.h"

using renderer::Camera;

namespace {

const float Tolerance = 1e-5f;

void ExpectVec4Near(const Vec4& pExpected, const Vec4& pActual) {
    EXPECT_NEAR(pExpected.x, pActual.x, Tolerance);
    EXPECT_NEAR(pExpected.y, pActual.y, Tolerance);
    EXPECT_NEAR(pExpected.z, pActual.z, Tolerance);
    EXPECT_NEAR(pExpected.w, pActual.w, Tolerance);
}

struct RecalcCase {
    const char* name;
    Vec4 from, to;
    float roll;  // degrees
    Vec4 direction, up;
};

class CameraRecalc : public ::testing::TestWithParam<RecalcCase> {};

}  // namespace

TEST_P(CameraRecalc, DirectionAndUp) {
    const RecalcCase& c = GetParam();
    std::unique_ptr<Camera> camera(new Camera);
    camera->_From = c.from;
    camera->_To = c.to;
    camera->SetRotation(c.roll);
    camera->Recalc();
    EXPECT_FALSE(camera->_Dirty);
    ExpectVec4Near(c.direction, camera->_Direction);
    ExpectVec4Near(c.up, camera->_Up);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraRecalc,
    ::testing::Values(
        // Along the up axis the up vector is +X.
        RecalcCase{"AlongPlusZ", {0, 0, 0, 1}, {0, 0, 5, 1}, 0, {0, 0, 1, 0}, {1, 0, 0, 1}},
        RecalcCase{"AlongMinusZ", {0, 0, 5, 1}, {0, 0, 0, 1}, 0, {0, 0, -1, 0}, {1, 0, 0, 1}},
        RecalcCase{"AlongPlusX", {0, 0, 0, 1}, {10, 0, 0, 1}, 0, {1, 0, 0, 0}, {0, 0, 1, 1}},
        // Looking down at 45 degrees: up leans back toward the eye.
        RecalcCase{"Oblique", {0, 0, 0, 1}, {0, 3, -3, 1}, 0, {0, 0.70710678f, -0.70710678f, 0},
                   {0, 0.70710678f, 0.70710678f, 1}},
        // w takes part in the difference and is divided by the same length.
        RecalcCase{"WDivided", {0, 0, 0, 0}, {0, 4, 0, 2}, 0, {0, 1, 0, 0.5f}, {0, 0, 1, 1}},
        // Eye on the target: the zero difference stays, up has only w.
        RecalcCase{"EyeOnTarget", {1, 2, 3, 1}, {1, 2, 3, 1}, 0, {0, 0, 0, 0}, {0, 0, 0, 1}},
        // A quarter roll about +X turns up from +Z to +Y; a whole turn changes nothing.
        RecalcCase{"RollQuarter", {0, 0, 0, 1}, {10, 0, 0, 1}, 90, {1, 0, 0, 0}, {0, 1, 0, 1}},
        RecalcCase{"RollWholeTurn", {0, 0, 0, 1}, {10, 0, 0, 1}, 360, {1, 0, 0, 0}, {0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<RecalcCase>& p) { return std::string(p.param.name); });

TEST(Camera, MatrixLooksDownTheViewWithUpUpward) {
    std::unique_ptr<Camera> camera(new Camera);
    // Before the first recalculation the matrix is the identity.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(i % 5 == 0 ? 1.0f : 0.0f, camera->_Matrix[i]) << i;
    camera->_From = Vec4(1, 2, 3, 1);
    camera->_To = Vec4(11, 2, 3, 1);
    camera->Recalc();
    // The target lies straight ahead on -z, world +Z is view +Y, the eye is the origin.
    ExpectVec4Near(Vec4(0, 0, -10, 1), Mat4Transform(camera->_Matrix, Vec4(11, 2, 3, 1)));
    ExpectVec4Near(Vec4(0, 1, 0, 1), Mat4Transform(camera->_Matrix, Vec4(1, 2, 4, 1)));
    ExpectVec4Near(Vec4(0, 0, 0, 1), Mat4Transform(camera->_Matrix, Vec4(1, 2, 3, 1)));

    // Eye on the target: everything but the last element is zero.
    camera->_To = camera->_From;
    camera->_Dirty = true;
    camera->Recalc();
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(0.0f, camera->_Matrix[i]) << i;
    EXPECT_EQ(1.0f, camera->_Matrix[15]);

    // A clean camera is not recalculated.
    camera->_To = Vec4(0, 0, 0, 1);
    camera->Recalc();
    EXPECT_EQ(1.0f, camera->_Matrix[15]);
    EXPECT_EQ(0.0f, camera->_Matrix[0]);
}

TEST(Camera, RotationIsBroughtIntoOneTurn) {
    struct Case {
        float in, out;
    };
    std::unique_ptr<Camera> camera(new Camera);
    for (const Case& c : {Case{0, 0}, Case{90, 90}, Case{360, 360}, Case{720, 360}, Case{725, 5}, Case{-90, 270},
                          Case{-360, 0}, Case{-720, 0}, Case{-0.0f, 0}, Case{-1, 359}, Case{1080.5f, 0.5f}}) {
        SCOPED_TRACE(c.in);
        camera->_Dirty = false;
        camera->SetRotation(c.in);
        EXPECT_TRUE(camera->_Dirty);
        EXPECT_NEAR(c.out, camera->GetRotation(), 1e-3f);
        EXPECT_NEAR(c.out / 180.0 * 3.141592653589793, camera->_Rotation, 1e-6);
        EXPECT_FALSE(std::signbit(camera->_Rotation));
    }
    // A huge angle takes no time and lands inside one turn.
    camera->SetRotation(1e30f);
    EXPECT_GE(camera->GetRotation(), 0.0f);
    EXPECT_LE(camera->GetRotation(), 360.0f);
    // Infinite and undefined angles are refused and change nothing.
    camera->SetRotation(90);
    camera->_Dirty = false;
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        ExpectNyException([&] { camera->SetRotation(bad); }, "The camera rotation is not a finite number",
                          "renderer::Camera::SetRotation");
        EXPECT_NEAR(90.0f, camera->GetRotation(), 1e-3f);
        EXPECT_FALSE(camera->_Dirty);
    }
}

TEST(Camera, RecordFileHoldsSixtyEightBytesAndLoadsBack) {
    test::TempDir dir;
    std::unique_ptr<Camera> camera(new Camera);
    camera->_From = Vec4(1, 2, 3, 4);
    camera->_To = Vec4(5, 6, 7, 8);
    camera->SetRotation(90);
    camera->Recalc();
    camera->SaveToFile(dir.Path("cam.bin"));
    const std::vector<uint8_t> bytes = test::ReadBytes(dir.Path("cam.bin"));
    ASSERT_EQ(68u, bytes.size());
    float first;
    std::memcpy(&first, bytes.data(), 4);
    EXPECT_EQ(1.0f, first);

    std::unique_ptr<Camera> loaded(new Camera);
    loaded->_Dirty = false;
    loaded->LoadFromFile(dir.Path("missing.bin"));  // nothing there: unchanged
    EXPECT_FALSE(loaded->_Dirty);
    loaded->LoadFromFile(dir.Path("cam.bin"));
    EXPECT_TRUE(loaded->_Dirty);
    ExpectVec4Near(camera->_From, loaded->_From);
    ExpectVec4Near(camera->_To, loaded->_To);
    ExpectVec4Near(camera->_Up, loaded->_Up);
    ExpectVec4Near(camera->_Direction, loaded->_Direction);
    EXPECT_EQ(camera->_Rotation, loaded->_Rotation);
    camera->SaveToFile(dir.Path("no/such/dir/cam.bin"));  // skipped silently
}

// Messages ----------------------------------------------------------------------------------

namespace {

class CameraMessages : public RendererTest {
protected:
    // Cameras are made by "NewCamera"; the renderer deletes those still alive when it goes.
    int NewCamera() { return (new Camera)->_Id; }
    void SetFrom(int pCamera, const Vec4& pFrom) {
        auto* m = new msgr::MsgCameraSetFrom;
        m->_Camera = pCamera;
        m->_From = pFrom;
        Send("CameraSetFrom", m);
    }
    void SetTo(int pCamera, const Vec4& pTo) {
        auto* m = new msgr::MsgCameraSetTo;
        m->_Camera = pCamera;
        m->_To = pTo;
        Send("CameraSetTo", m);
    }
    void Recalc(int pCamera) {
        auto* m = new msgr::MsgCameraRecalc;
        m->_Camera = pCamera;
        Send("CameraRecalc", m);
    }
    Mat4 Matrix(int pCamera) {
        Mat4 matrix{};
        auto* m = new msgr::MsgCameraGetCameraMatrix;
        m->_Camera = pCamera;
        m->_Matrix = matrix.m;
        Send("CameraGetCameraMatrix", m);
        return matrix;
    }
};

}  // namespace

TEST_F(CameraMessages, SetRecalcAndReadBack) {
    const int id = NewCamera();
    SetFrom(id, Vec4(0, 0, 0, 1));
    SetTo(id, Vec4(10, 0, 0, 1));
    auto* roll = new msgr::MsgCameraSetRotation;
    roll->_Camera = id;
    roll->_Rotation = -90;
    Send("CameraSetRotation", roll);

    float from[4] = {9, 9, 9, 9}, to[4] = {9, 9, 9, 9}, degrees = 0;
    auto* getFrom = new msgr::MsgCameraGetFrom;
    getFrom->_Camera = id;
    getFrom->_From = from;
    Send("CameraGetFrom", getFrom);
    auto* getTo = new msgr::MsgCameraGetTo;
    getTo->_Camera = id;
    getTo->_To = to;
    Send("CameraGetTo", getTo);
    auto* getRoll = new msgr::MsgCameraGetRotation;
    getRoll->_Camera = id;
    getRoll->_Rotation = &degrees;
    Send("CameraGetRotation", getRoll);
    EXPECT_EQ(1.0f, from[3]);
    EXPECT_EQ(0.0f, from[0]);
    EXPECT_EQ(10.0f, to[0]);
    EXPECT_NEAR(270.0f, degrees, 1e-3f);

    // The matrix follows only "CameraRecalc".
    const Mat4 before = Matrix(id);
    EXPECT_EQ(1.0f, before[0]);
    Recalc(id);
    const Mat4 first = Matrix(id);
    ExpectVec4Near(Vec4(0, 0, -10, 1), Mat4Transform(first, Vec4(10, 0, 0, 1)));
    // A roll of 270 degrees about +X takes up from +Z to -Y: world -Y is view +Y.
    ExpectVec4Near(Vec4(0, 1, 0, 1), Mat4Transform(first, Vec4(0, -1, 0, 1)));
    SetTo(id, Vec4(0, 10, 0, 1));
    const Mat4 stale = Matrix(id);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(first[i], stale[i]) << i;
    Recalc(id);
    ExpectVec4Near(Vec4(0, 0, -10, 1), Mat4Transform(Matrix(id), Vec4(0, 10, 0, 1)));
}

TEST_F(CameraMessages, DeletedCameraReleasesItsIdAtOnce) {
    const int id = NewCamera();
    auto* del = new msgr::MsgDeleteCamera;
    del->_Camera = id;
    Send("DeleteCamera", del);
    EXPECT_EQ(nullptr, Camera::Registry.Get(id));
    ExpectNyException([&] { Recalc(id); }, "Invalid Camera-Id", "renderer::OpenGL::DoCameraRecalc");
    EXPECT_EQ(id, NewCamera());  // the released id goes to the next camera
}

namespace {

struct CameraErrorCase {
    const char* message;
    std::function<msgr::Message*(int)> payload;
};

template <class M>
CameraErrorCase CameraError(const char* pMessage) {
    return CameraErrorCase{pMessage, [](int pId) {
                               M* m = new M;
                               m->_Camera = pId;
                               return static_cast<msgr::Message*>(m);
                           }};
}

class CameraErrors : public CameraMessages, public ::testing::WithParamInterface<CameraErrorCase> {};

}  // namespace

// -1, an id of another kind and a released id: each handler names itself.
TEST_P(CameraErrors, InvalidIdRaisesWithTheHandlerName) {
    const CameraErrorCase& c = GetParam();
    const int live = NewCamera();
    const int released = NewCamera();
    delete Camera::Registry.Get(released);
    const int stateObject = NewStateObjectId();
    Recalc(live);
    const Mat4 before = Matrix(live);
    for (int id : {-1, stateObject, released, 1 << 30}) {
        SCOPED_TRACE(id);
        ExpectNyException([&] { Send(c.message, c.payload(id)); }, "Invalid Camera-Id",
                          std::string("renderer::OpenGL::Do") + c.message);
    }
    EXPECT_EQ(before[0], Matrix(live)[0]);
}

INSTANTIATE_TEST_SUITE_P(Handlers, CameraErrors,
                         ::testing::Values(CameraError<msgr::MsgDeleteCamera>("DeleteCamera"),
                                           CameraError<msgr::MsgCameraSetFrom>("CameraSetFrom"),
                                           CameraError<msgr::MsgCameraSetTo>("CameraSetTo"),
                                           CameraError<msgr::MsgCameraSetRotation>("CameraSetRotation"),
                                           CameraError<msgr::MsgCameraGetFrom>("CameraGetFrom"),
                                           CameraError<msgr::MsgCameraGetTo>("CameraGetTo"),
                                           CameraError<msgr::MsgCameraGetRotation>("CameraGetRotation"),
                                           CameraError<msgr::MsgCameraRecalc>("CameraRecalc"),
                                           CameraError<msgr::MsgCameraGetCameraMatrix>("CameraGetCameraMatrix")),
                         [](const ::testing::TestParamInfo<CameraErrorCase>& p) { return std::string(p.param.message); });
