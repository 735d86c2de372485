// The libraries reuse one payload per class and thread instead of allocating one per call.
// Handlers must not see the difference: a payload a handler keeps stays as it was sent, and a
// call made from inside a handler gets a payload of its own.
#include <gtest/gtest.h>

#include <vector>

#include "ScriptFixture.h"
#include "core/NyException.h"
#include "core/messages/RenderGraphMessages.h"

namespace {

class SparePayload : public ScriptTest {
protected:
    std::vector<msgr::ScopedConnection> connections;
};

}  // namespace

TEST_F(SparePayload, APayloadAHandlerKeepsIsNotReused) {
    std::vector<msgr::MessagePtr> kept;
    connections.emplace_back(_Messager.GetSignal("RenderCallSetShader")->Connect([&](msgr::MessagePtr* p) {
        kept.push_back(*p);
    }));
    EXPECT_EQ(Results("renderer.RenderCallSetShader(1, 2) renderer.RenderCallSetShader(3, 4) "
                      "renderer.RenderCallSetShader(5, 6)"),
              "");
    ASSERT_EQ(kept.size(), 3u);
    for (size_t i = 0; i < kept.size(); ++i) {
        const auto* m = static_cast<msgr::MsgRenderCallSetShader*>(kept[i].get());
        EXPECT_EQ(m->_RenderCall, static_cast<int>(2 * i + 1));
        EXPECT_EQ(m->_Shader, static_cast<int>(2 * i + 2));
    }
    EXPECT_NE(kept[0].get(), kept[1].get());
}

TEST_F(SparePayload, ACallFromInsideAHandlerGetsItsOwn) {
    std::vector<int> seen;
    bool nested = false;
    connections.emplace_back(_Messager.GetSignal("RenderCallSetShader")->Connect([&](msgr::MessagePtr* p) {
        auto* m = static_cast<msgr::MsgRenderCallSetShader*>(p->get());
        if (!nested) {
            nested = true;
            EXPECT_EQ(Results("renderer.RenderCallSetShader(7, 8)"), "");
        }
        seen.push_back(m->_RenderCall);
        seen.push_back(m->_Shader);
    }));
    EXPECT_EQ(Results("renderer.RenderCallSetShader(1, 2)"), "");
    EXPECT_EQ(seen, (std::vector<int>{7, 8, 1, 2}));
    seen.clear();
    EXPECT_EQ(Results("renderer.RenderCallSetShader(3, 4)"), "");  // reused again afterwards
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

// A handler that fails leaves no half-filled payload behind for the next call.
TEST_F(SparePayload, AFailedCallLeavesTheNextOneClean) {
    int calls = 0;
    std::vector<int> groups;
    connections.emplace_back(_Messager.GetSignal("AddRenderCall")->Connect([&](msgr::MessagePtr* p) {
        auto* m = static_cast<msgr::MsgAddRenderCall*>(p->get());
        groups.push_back(m->_RenderGroup);
        if (++calls == 1)
            throw NyException("kaputt", "test");
        *m->_Id = 40 + calls;
    }));
    EXPECT_NE(Results("return renderer.AddRenderCall(5)").find("kaputt"), std::string::npos);
    EXPECT_EQ(Results("return renderer.AddRenderCall(6)"), "42");
    EXPECT_EQ(groups, (std::vector<int>{5, 6}));
}
