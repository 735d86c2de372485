// Render slices, groups and calls: drawing and reset order, pooled ids, clears, the
// render-graph messages and their errors.
#include <cstring>
#include <thread>

#include "RendererFixture.h"
#include "core/messages/RenderGraphMessages.h"

using renderer::RenderCall;
using renderer::RenderGroup;
using renderer::StateObject;

namespace {

// Fixture for slices, groups and calls. It uses shader, noDepth, color and the Quad helper
// inherited from QuadsTest.
class RenderGraphTest : public QuadsTest {
protected:
    // A call that draws nothing, so that its group is not empty.
    RenderCall* Nothing(RenderGroup* pGroup) {
        // The empty range 0..0 gives the group one call without drawing anything, which is enough
        // for the group to run its clears.
        RenderCall* call = AddQuadCall(pGroup, shader, noDepth.get());
        call->SetRange(0, 0);
        return call;
    }
    // Returns the id that the handler writes through _Id, or -1 if none was written.
    int SendAddRenderGroup(int pSlice) {
        int id = -1;
        auto* m = new msgr::MsgAddRenderGroup;
        m->_RenderSlice = pSlice;
        m->_Id = &id;
        Send("AddRenderGroup", m);
        return id;
    }
    // Same as SendAddRenderGroup, for a call in group pGroup.
    int SendAddRenderCall(int pGroup) {
        int id = -1;
        auto* m = new msgr::MsgAddRenderCall;
        m->_RenderGroup = pGroup;
        m->_Id = &id;
        Send("AddRenderCall", m);
        return id;
    }
};

}  // namespace

// Blue is added to slice 2 before red and green go to slice 0, yet blue ends on top, because
// slices draw by index.
TEST_F(RenderGraphTest, SlicesDrawInIndexOrderGroupsAndCallsInTheOrderAdded) {
    Quad(AddGroup(2), Blue);
    RenderGroup* first = AddGroup(0);
    Quad(first, Red);
    Quad(first, Green);
    Frame();
    EXPECT_EQ(Blue, Pixel());  // slice 2 after slice 0, although added first

    // Two groups in the same slice draw in the order they were added, so the later green one wins.
    Quad(AddGroup(0), Red);
    Quad(AddGroup(0), Green);
    Frame();
    EXPECT_EQ(Green, Pixel());

    // Two calls in one group draw in the order they were added, so red, added last, wins.
    RenderGroup* group = AddGroup(0);
    Quad(group, Green);
    Quad(group, Red);
    Frame();
    EXPECT_EQ(Red, Pixel());
}

// An inactive slice draws nothing, yet the frame still resets it. It ends with zero used groups,
// its group with zero used calls, and the active flag stays false.
TEST_F(RenderGraphTest, InactiveSliceIsSkippedAndStillReset) {
    auto* off = new msgr::MsgRenderSliceSetActive;
    off->_RenderSlice = 2;
    off->_Active = false;
    Send("RenderSliceSetActive", off);
    RenderGroup* group = AddGroup(2);
    Quad(group, Green);
    Frame();
    EXPECT_EQ(Black, Pixel());
    EXPECT_EQ(0u, gl->GetRenderSlice(2)->UsedGroups());
    EXPECT_EQ(0u, group->UsedCalls());
    EXPECT_FALSE(gl->GetRenderSlice(2)->Active());  // the reset keeps the flag
}

// The second group has clear flags and an override but no calls. The red pixel shows it did not
// clear, and the frame not throwing shows its override was never applied.
TEST_F(RenderGraphTest, EmptyGroupNeitherInitsNorClears) {
    Quad(AddGroup(0), Red);
    RenderGroup* empty = AddGroup(0);
    empty->SetClearColor(true);
    empty->SetClearDepth(true);
    empty->Overrides().push_back(renderer::ShaderConstantOverride{gl->GetShaderConstant("ModelViewMatrix"), {}});
    Frame();  // an applied override of a derived matrix would throw
    EXPECT_EQ(Red, Pixel());
}

// Groups and calls are pooled. After a reset they are handed out again in the same order, with the
// same ids and with all their state cleared.
TEST_F(RenderGraphTest, PooledGroupsAndCallsComeBackResetWithTheSameIds) {
    const int g0 = SendAddRenderGroup(0);
    const int g1 = SendAddRenderGroup(0);
    EXPECT_NE(g0, g1);
    const int c0 = SendAddRenderCall(g1);
    RenderGroup* group = RenderGroup::Registry.Get(g1);
    RenderCall* call = RenderCall::Registry.Get(c0);
    ASSERT_TRUE(group && call);
    group->SetClearColor(true);
    group->SetClearDepth(true);
    group->SetClearStencil(true);
    group->SetDataHolding(true);
    group->AddRendertargetBinding(0, 1);
    group->SetPostProcessing();
    group->Overrides().push_back(renderer::ShaderConstantOverride{color, {}});
    call->vertexBuffer = gl->GetScreenQuad();
    call->shader = shader;
    call->stateObject = noDepth.get();
    call->SetRange(0, 0);
    call->overrides.push_back(renderer::ShaderConstantOverride{color, {}});
    call->AddTexture(nullptr, 3);
    // The slice is reset directly, without a frame, so nothing set above is ever drawn.
    gl->GetRenderSlice(0)->Reset();

    // g0 was handed out first and g1 second, so the same requests in the same order give the same
    // ids, and c0 comes back as g1's first call.
    EXPECT_EQ(g0, SendAddRenderGroup(0));
    EXPECT_EQ(g1, SendAddRenderGroup(0));
    EXPECT_EQ(c0, SendAddRenderCall(g1));
    EXPECT_FALSE(group->ClearColor() || group->ClearDepth() || group->ClearStencil() || group->DataHolding() ||
                 group->PostProcessing());
    EXPECT_TRUE(group->RendertargetBindings().empty());
    EXPECT_TRUE(group->Overrides().empty());
    EXPECT_TRUE(group->CurrentInit() == &RenderGroup::InitDefault);
    EXPECT_EQ(nullptr, group->Target());
    EXPECT_FALSE(call->hasRange);
    EXPECT_EQ(nullptr, call->vertexBuffer);
    EXPECT_EQ(nullptr, call->shader);
    EXPECT_EQ(nullptr, call->stateObject);
    EXPECT_TRUE(call->overrides.empty());
    EXPECT_TRUE(call->textures.empty() && call->textureUnits.empty());
}

// A group the slice did not hand out this frame, and a call its group did not hand out, may still
// be filled through a kept pointer or id: the frame's reset empties them, and so does handing them
// out again.
TEST_F(RenderGraphTest, GroupsAndCallsNotHandedOutAreEmptiedByTheFrameAndByTheHandOut) {
    // "first" holds two calls: the quad and keptCall. After the frame only its first call is
    // handed out again, while "kept" is not handed out at all.
    RenderGroup* first = AddGroup(0);
    RenderGroup* kept = AddGroup(0);
    Quad(first, Red);
    RenderCall* keptCall = Nothing(first);
    Frame();
    ASSERT_EQ(first, AddGroup(0));
    Quad(first, Red);  // only the first call of the group this frame

    // Fills the group that was not handed out this frame, its first call and keptCall. expectEmpty
    // then checks that every field written here was cleared.
    const auto fill = [&] {
        for (RenderCall* call : {kept->AddRenderCall(), keptCall}) {
            call->vertexBuffer = gl->GetScreenQuad();
            call->shader = shader;
            call->stateObject = noDepth.get();
            call->SetRange(0, 3);
            call->overrides.push_back(renderer::ShaderConstantOverride{color, {}});
        }
        kept->SetClearColor(true);
        kept->SetClearDepth(true);
        kept->SetClearStencil(true);
        kept->SetDataHolding(true);
        kept->AddRendertargetBinding(0, 1);
        kept->SetPostProcessing();
        kept->Overrides().push_back(renderer::ShaderConstantOverride{color, {}});
    };
    // pKeptCalls is the used-call count that "kept" should show: 0 while its call is not handed
    // out, 1 after it is.
    const auto expectEmpty = [&](unsigned pKeptCalls) {
        EXPECT_EQ(pKeptCalls, kept->UsedCalls());
        EXPECT_FALSE(kept->ClearColor() || kept->ClearDepth() || kept->ClearStencil() || kept->DataHolding() ||
                     kept->PostProcessing());
        EXPECT_TRUE(kept->RendertargetBindings().empty());
        EXPECT_TRUE(kept->Overrides().empty());
        EXPECT_TRUE(kept->CurrentInit() == &RenderGroup::InitDefault);
        for (RenderCall* call : {kept->Call(0), keptCall}) {
            EXPECT_FALSE(call->hasRange);
            EXPECT_TRUE(call->vertexBuffer == nullptr && call->shader == nullptr && call->stateObject == nullptr);
            EXPECT_TRUE(call->overrides.empty());
        }
    };
    // Filled but not handed out this frame, "kept" neither draws nor survives the frame's reset.
    fill();
    Frame();
    EXPECT_EQ(Red, Pixel());
    expectEmpty(0);

    fill();
    ASSERT_EQ(first, AddGroup(0));
    Quad(first, Red);
    // Handing keptCall out again, as first's second call, gives back the same object. Handing
    // "kept" out again empties it before any frame.
    ASSERT_EQ(keptCall, first->AddRenderCall());
    ASSERT_EQ(kept, AddGroup(0));
    expectEmpty(0);
    ASSERT_EQ(kept->Call(0), kept->AddRenderCall());
    expectEmpty(1);  // the call, handed out again
    // Both calls get a buffer and a shader but an empty range. The frame therefore runs them
    // without throwing for a missing buffer or shader, and without drawing over the red.
    for (RenderCall* call : {kept->Call(0), keptCall}) {
        call->vertexBuffer = gl->GetScreenQuad();
        call->shader = shader;
        call->SetRange(0, 0);
    }
    Frame();
    EXPECT_EQ(Red, Pixel());
}

namespace {

// One clear-flag combination for the parameterised test; name becomes the test-name suffix.
struct ClearCase {
    const char* name;
    bool depth, color, stencil;
};

class ClearMask : public RenderGraphTest, public ::testing::WithParamInterface<ClearCase> {};

}  // namespace

// The first group writes red, depth and stencil. The second group only clears the buffers its
// flags name, through a call that draws nothing.
TEST_P(ClearMask, GroupClearsExactlyItsBuffers) {
    const ClearCase& c = GetParam();
    // Red quad writing depth 0.5 and stencil 1 everywhere.
    StateObject marking;
    // Depth test on lets the quad write its depth. The stencil test with REPLACE and reference 1
    // writes stencil 1 wherever the quad draws.
    marking.depthTest = true;
    marking.stencilTest = true;
    marking.stencilRef = 1;
    marking.stencilPass = GL_REPLACE;
    RenderCall* mark = Quad(AddGroup(0), Red);
    mark->stateObject = &marking;
    RenderGroup* clearing = AddGroup(0);
    clearing->SetClearDepth(c.depth);
    clearing->SetClearColor(c.color);
    clearing->SetClearStencil(c.stencil);
    Nothing(clearing);
    Frame();

    EXPECT_EQ(c.color ? Black : Red, Pixel());
    // The depth and stencil variables start at values that neither expected result uses, so a read
    // that fails cannot pass.
    float depth = 0;
    glReadPixels(Size / 2, Size / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_FLOAT_EQ(c.depth ? 1.0f : 0.75f, depth);  // z 0.5 lands at window depth 0.75
    GLubyte stencil = 9;
    glReadPixels(Size / 2, Size / 2, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    EXPECT_EQ(c.stencil ? 0 : 1, stencil);
}

// Five cases: none, each single buffer, and all three.
INSTANTIATE_TEST_SUITE_P(Flags, ClearMask,
                         ::testing::Values(ClearCase{"None", false, false, false},
                                           ClearCase{"DepthOnly", true, false, false},
                                           ClearCase{"ColorOnly", false, true, false},
                                           ClearCase{"StencilOnly", false, false, true},
                                           ClearCase{"All", true, true, true}),
                         [](const ::testing::TestParamInfo<ClearCase>& p) { return std::string(p.param.name); });

// Only _ClearDepth is set in the message, and only the depth flag comes out true; this pins which
// message field maps to which flag.
TEST_F(RenderGraphTest, ClearFlagsOfTheMessageComeDepthColourStencil) {
    const int id = SendAddRenderGroup(0);
    auto* m = new msgr::MsgRenderGroupSetClear;
    m->_RenderGroup = id;
    m->_ClearDepth = true;
    Send("RenderGroupSetClear", m);
    RenderGroup* group = RenderGroup::Registry.Get(id);
    EXPECT_TRUE(group->ClearDepth());
    EXPECT_FALSE(group->ClearColor());
    EXPECT_FALSE(group->ClearStencil());
}

// Two Vec4 overrides of "color" are sent, red then blue. Both stay as records, and the later one
// decides the drawn colour.
TEST_F(RenderGraphTest, OverrideRecordsKeepThePayloadValueAndTheLaterRecordWins) {
    const int group = SendAddRenderGroup(0);
    const int callId = SendAddRenderCall(group);
    RenderCall* call = RenderCall::Registry.Get(callId);
    call->vertexBuffer = gl->GetScreenQuad();
    call->shader = shader;
    call->stateObject = noDepth.get();
    for (const Vec4& v : {Vec4(1, 0, 0, 1), Vec4(0, 0, 1, 1)}) {
        auto* m = new msgr::MsgRenderCallOverrideVec4;
        m->_RenderCall = callId;
        m->_Constant = color->_Id;
        m->_Value = v;
        Send("RenderCallOverrideVec4", m);
    }
    // A Vec3 override of a Float constant is accepted; the record holds the three floats.
    auto* v3 = new msgr::MsgRenderCallOverrideVec3;
    v3->_RenderCall = callId;
    v3->_Constant = gl->GetShaderConstant("ViewAngle")->_Id;
    v3->_Value = Vec3{7, 8, 9};
    Send("RenderCallOverrideVec3", v3);
    ASSERT_EQ(3u, call->overrides.size());
    // The override value is read as 16 floats. Here the first three hold 7, 8 and 9, and the
    // fourth is 0.
    float stored[16];
    std::memcpy(stored, call->overrides[2].value, sizeof(stored));
    EXPECT_EQ(7.0f, stored[0]);
    EXPECT_EQ(9.0f, stored[2]);
    EXPECT_EQ(0.0f, stored[3]);
    Frame();
    EXPECT_EQ(Blue, Pixel());
    // After the frame the constant is no longer marked overridden, so the override lasts only
    // while the call draws.
    EXPECT_FALSE(color->_Overridden);
}

// The message accepts a group override of the derived ModelViewMatrix; the error comes only when
// the group renders.
TEST_F(RenderGraphTest, OverridingADerivedMatrixFailsWhenTheGroupRenders) {
    const int group = SendAddRenderGroup(0);
    Quad(RenderGroup::Registry.Get(group), Red);
    auto* m = new msgr::MsgRenderGroupOverrideMat4;
    m->_RenderGroup = group;
    m->_Constant = gl->GetShaderConstant("ModelViewMatrix")->_Id;
    Send("RenderGroupOverrideMat4", m);
    ExpectNyException([&] { Frame(); }, "Can not be overridden", "renderer::ShaderConstantMat4ChildMul");
}

// The first frame throws for the missing vertex buffer, the second for the missing shader.
TEST_F(RenderGraphTest, CallWithoutVertexBufferOrShaderStopsTheFrame) {
    RenderCall* call = AddGroup(0)->AddRenderCall();
    call->shader = shader;
    ExpectNyException([&] { Frame(); }, "RenderCall without VertexBuffer!", "renderer::RenderCall::Use");
    // The slices were not reset: the same call is still in use.
    EXPECT_EQ(1u, gl->GetRenderSlice(0)->UsedGroups());
    call->shader = nullptr;
    call->vertexBuffer = gl->GetScreenQuad();
    ExpectNyException([&] { Frame(); }, "RenderCall without Shader!", "renderer::RenderCall::Use");
}

// Calling Work directly from the test thread throws before any slice is touched, so slice 0 still
// has its group in use.
TEST_F(RenderGraphTest, WorkRefusesAnyThreadButTheMain) {
    Quad(AddGroup(0), Red);
    ExpectNyException([&] { gl->Work(1); }, "Renderer not in Main Task", "renderer::OpenGL::Work");
    EXPECT_EQ(1u, gl->GetRenderSlice(0)->UsedGroups());  // nothing changed
}

// Growing to eight slices keeps slice 1's post-processing flag and its group. The new slice 7 is
// active and not post-processing.
TEST_F(RenderGraphTest, SliceCountChangesKeepLowerSlices) {
    RenderGroup* kept = AddGroup(1);
    gl->SetNumRenderSlices(8);
    ASSERT_EQ(8u, gl->RenderSlices().size());
    EXPECT_TRUE(gl->GetRenderSlice(1)->PostProcessing());
    EXPECT_EQ(kept, gl->GetRenderSlice(1)->Group(0));
    EXPECT_TRUE(gl->GetRenderSlice(7)->Active());
    EXPECT_FALSE(gl->GetRenderSlice(7)->PostProcessing());
    const int groupInSlice7 = SendAddRenderGroup(7);
    auto* m = new msgr::MsgRenderSliceSetNum;
    m->_Count = 6;
    // Shrinking to six slices drops slice 7, and the id of its group stops resolving in the
    // registry.
    Send("RenderSliceSetNum", m);
    EXPECT_EQ(6u, gl->RenderSlices().size());
    EXPECT_EQ(nullptr, RenderGroup::Registry.Get(groupInSlice7));
    EXPECT_TRUE(gl->IsValidRenderSlice(5));
    EXPECT_FALSE(gl->IsValidRenderSlice(6));
    EXPECT_FALSE(gl->IsValidRenderSlice(-1));
    gl->SetNumRenderSlices(2);  // the renderer's own call has no floor
    EXPECT_EQ(2u, gl->RenderSlices().size());
}

// The slices of the GUI, the console display and the profiler overlay (3 to 5) stay, and a
// count that a negative number became is no count.
TEST_F(RenderGraphTest, SliceCountMessageKeepsTheBuiltInSlicesAndRefusesAbsurdCounts) {
    // 0, 2 and 5 fall below six; 1025 and -1 fall above 1024, since -1 as unsigned is 4294967295.
    // After each refusal the count stays at six, and 1024 itself is accepted below.
    for (unsigned count : {0u, 2u, 5u, 1025u, static_cast<unsigned>(-1)}) {
        SCOPED_TRACE(count);
        ExpectNyException(
            [&] {
                auto* m = new msgr::MsgRenderSliceSetNum;
                m->_Count = count;
                Send("RenderSliceSetNum", m);
            },
            count < 6 ? "Less than 6 RenderSlices are not possible" : "More than 1024 RenderSlices are not possible",
            "renderer::OpenGL::DoRenderSliceSetNum");
        EXPECT_EQ(6u, gl->RenderSlices().size());
    }
    auto* m = new msgr::MsgRenderSliceSetNum;
    m->_Count = 1024;
    Send("RenderSliceSetNum", m);
    EXPECT_EQ(1024u, gl->RenderSlices().size());
}

// Errors of the render-graph messages -------------------------------------------------------

namespace {

// The ids made for one test case, so a payload can pass an id of one kind where another kind is
// expected.
struct Ids {
    int group, call, constant;
};

// name is the test-name suffix and message the handler name. payload builds the message from the
// case's ids, and text is the expected error.
struct ErrorCase {
    const char* name;
    const char* message;
    std::function<msgr::Message*(const Ids&)> payload;
    const char* text;
};

// With pBadCall, the call id is -1 and the constant is valid. Otherwise the call is valid and the
// group's id is passed as the constant id, which the case expects to be rejected.
template <class M>
ErrorCase CallOverride(const char* pName, bool pBadCall) {
    return ErrorCase{pBadCall ? "CallOverrideBadCall" : "CallOverrideBadConstant", pName,
                     [pBadCall](const Ids& pIds) {
                         M* m = new M;
                         m->_RenderCall = pBadCall ? -1 : pIds.call;
                         m->_Constant = pBadCall ? pIds.constant : pIds.group;
                         return static_cast<msgr::Message*>(m);
                     },
                     pBadCall ? "Invalid RenderCall-Id" : "Invalid ShaderConstant ID"};
}

// With pBadGroup, a call id is passed as the group id together with a valid constant. Otherwise
// the group is valid and the constant id is -1.
template <class M>
ErrorCase GroupOverride(const char* pName, bool pBadGroup) {
    return ErrorCase{pBadGroup ? "GroupOverrideBadGroup" : "GroupOverrideBadConstant", pName,
                     [pBadGroup](const Ids& pIds) {
                         M* m = new M;
                         m->_RenderGroup = pBadGroup ? pIds.call : pIds.group;
                         m->_Constant = pBadGroup ? pIds.constant : -1;
                         return static_cast<msgr::Message*>(m);
                     },
                     pBadGroup ? "Invalid RenderGroup-Id" : "Invalid ShaderConstant ID"};
}

class RenderGraphErrors : public RenderGraphTest, public ::testing::WithParamInterface<ErrorCase> {};

}  // namespace

// Each case makes a fresh group and call and sends one bad message. It expects the error to come
// from "renderer::OpenGL::Do" plus the message name, and then checks that the group, the call and
// slice 0 are all unchanged.
TEST_P(RenderGraphErrors, RaiseTheirTextWithTheHandlerName) {
    const ErrorCase& c = GetParam();
    Ids ids;
    ids.group = SendAddRenderGroup(0);
    ids.call = SendAddRenderCall(ids.group);
    ids.constant = color->_Id;
    const size_t overridesBefore = RenderGroup::Registry.Get(ids.group)->Overrides().size();
    ExpectNyException([&] { Send(c.message, c.payload(ids)); }, c.text, std::string("renderer::OpenGL::Do") + c.message);
    RenderCall* call = RenderCall::Registry.Get(ids.call);
    EXPECT_TRUE(call->overrides.empty());
    EXPECT_EQ(nullptr, call->vertexBuffer);
    EXPECT_EQ(overridesBefore, RenderGroup::Registry.Get(ids.group)->Overrides().size());
    RenderGroup* group = RenderGroup::Registry.Get(ids.group);
    EXPECT_TRUE(call->textures.empty());
    EXPECT_TRUE(group->CurrentInit() == &RenderGroup::InitDefault);
    EXPECT_TRUE(group->RendertargetBindings().empty());
    EXPECT_FALSE(group->DataHolding() || group->PostProcessing());
    EXPECT_FALSE(gl->GetRenderSlice(0)->PostProcessing());
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, RenderGraphErrors,
    ::testing::Values(
        ErrorCase{"SliceTooHigh", "AddRenderGroup",
                  [](const Ids&) {
                      auto* m = new msgr::MsgAddRenderGroup;
                      // Slice 6 lies one past the highest slice of the six that the slice-count
                      // test shows as the default.
                      m->_RenderSlice = 6;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid RenderSlice-Id"},
        ErrorCase{"SliceNegative", "RenderSliceSetActive",
                  [](const Ids&) {
                      auto* m = new msgr::MsgRenderSliceSetActive;
                      m->_RenderSlice = -1;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid RenderSlice-Id"},
        ErrorCase{"CallIdForGroup", "AddRenderCall",
                  [](const Ids& pIds) {
                      auto* m = new msgr::MsgAddRenderCall;
                      // A call id is passed as a group id.
                      m->_RenderGroup = pIds.call;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid RenderGroup-Id"},
        ErrorCase{"ClearBadGroup", "RenderGroupSetClear",
                  [](const Ids&) {
                      auto* m = new msgr::MsgRenderGroupSetClear;
                      m->_RenderGroup = -1;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid RenderGroup-Id"},
        ErrorCase{"VertexBufferBadCall", "RenderCallSetVertexBuffer",
                  [](const Ids& pIds) {
                      auto* m = new msgr::MsgRenderCallSetVertexBuffer;
                      m->_RenderCall = pIds.group;
                      m->_VertexBuffer = -1;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid RenderCall-Id"},
        ErrorCase{"VertexBufferBadBuffer", "RenderCallSetVertexBuffer",
                  [](const Ids& pIds) {
                      auto* m = new msgr::MsgRenderCallSetVertexBuffer;
                      m->_RenderCall = pIds.call;
                      m->_VertexBuffer = pIds.call;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid VertexBuffer-Id"},
        ErrorCase{"ShaderBadShader", "RenderCallSetShader",
                  [](const Ids& pIds) {
                      auto* m = new msgr::MsgRenderCallSetShader;
                      m->_RenderCall = pIds.call;
                      m->_Shader = -1;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid Shader-Id"},
        ErrorCase{"ShaderBadCall", "RenderCallSetShader",
                  [](const Ids&) {
                      auto* m = new msgr::MsgRenderCallSetShader;
                      // An id far beyond any handed out in one test.
                      m->_RenderCall = 1000000;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid RenderCall-Id"},
        ErrorCase{"StateObjectBadStateObject", "RenderCallSetStateObject",
                  [](const Ids& pIds) {
                      auto* m = new msgr::MsgRenderCallSetStateObject;
                      m->_RenderCall = pIds.call;
                      // A group id is passed as a state-object id for a valid call.
                      m->_StateObject = pIds.group;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid StateObject-Id"},
        ErrorCase{"RangeBadCall", "RenderCallSetRange",
                  [](const Ids&) {
                      auto* m = new msgr::MsgRenderCallSetRange;
                      m->_RenderCall = -1;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid RenderCall-Id"},
        ErrorCase{"BadSlice", "RenderSliceSetPostProcessing",
                  [](const Ids&) {
                      auto* m = new msgr::MsgRenderSliceSetPostProcessing;
                      m->_RenderSlice = 6;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid RenderSlice-Id"},
        ErrorCase{"BadGroup", "RenderGroupSetRendertarget",
                  [](const Ids& pIds) {
                      auto* m = new msgr::MsgRenderGroupSetRendertarget;
                      m->_RenderGroup = pIds.call;
                      m->_Rendertarget = pIds.group;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid RenderGroup-Id"},
        ErrorCase{"BadTarget", "RenderGroupSetRendertarget",
                  [](const Ids& pIds) {
                      auto* m = new msgr::MsgRenderGroupSetRendertarget;
                      m->_RenderGroup = pIds.group;
                      // A valid group, but its own id is passed as the render-target id.
                      m->_Rendertarget = pIds.group;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid Rendertarget-Id"},
        ErrorCase{"BadGroup", "RenderGroupSetDataHolding",
                  [](const Ids&) {
                      auto* m = new msgr::MsgRenderGroupSetDataHolding;
                      m->_RenderGroup = -1;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid RenderGroup-Id"},
        ErrorCase{"BadGroup", "RenderGroupSetPostProcessingRendertarget",
                  [](const Ids& pIds) {
                      auto* m = new msgr::MsgRenderGroupSetPostProcessingRendertarget;
                      // The colour constant's id is passed as a group id.
                      m->_RenderGroup = pIds.constant;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid RenderGroup-Id"},
        ErrorCase{"BadGroup", "RenderGroupAddRendertargetBinding",
                  [](const Ids& pIds) {
                      auto* m = new msgr::MsgRenderGroupAddRendertargetBinding;
                      m->_RenderGroup = pIds.call;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid RenderGroup-Id"},
        ErrorCase{"BadCall", "RenderCallAddTexture",
                  [](const Ids& pIds) {
                      auto* m = new msgr::MsgRenderCallAddTexture;
                      m->_RenderCall = pIds.group;
                      m->_Texture = -1;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid RenderCall-Id"},
        ErrorCase{"BadTexture", "RenderCallAddTexture",
                  [](const Ids& pIds) {
                      auto* m = new msgr::MsgRenderCallAddTexture;
                      m->_RenderCall = pIds.call;
                      // A call id is passed as a texture id for a valid call.
                      m->_Texture = pIds.call;
                      return static_cast<msgr::Message*>(m);
                  },
                  "Invalid Texture2D-Id"},
        CallOverride<msgr::MsgRenderCallOverrideInt>("RenderCallOverrideInt", true),
        CallOverride<msgr::MsgRenderCallOverrideFloat>("RenderCallOverrideFloat", false),
        CallOverride<msgr::MsgRenderCallOverrideVec2>("RenderCallOverrideVec2", true),
        CallOverride<msgr::MsgRenderCallOverrideVec3>("RenderCallOverrideVec3", false),
        CallOverride<msgr::MsgRenderCallOverrideVec4>("RenderCallOverrideVec4", true),
        CallOverride<msgr::MsgRenderCallOverrideMat3>("RenderCallOverrideMat3", false),
        CallOverride<msgr::MsgRenderCallOverrideMat4>("RenderCallOverrideMat4", true),
        GroupOverride<msgr::MsgRenderGroupOverrideInt>("RenderGroupOverrideInt", false),
        GroupOverride<msgr::MsgRenderGroupOverrideFloat>("RenderGroupOverrideFloat", true),
        GroupOverride<msgr::MsgRenderGroupOverrideVec2>("RenderGroupOverrideVec2", false),
        GroupOverride<msgr::MsgRenderGroupOverrideVec3>("RenderGroupOverrideVec3", true),
        GroupOverride<msgr::MsgRenderGroupOverrideVec4>("RenderGroupOverrideVec4", false),
        GroupOverride<msgr::MsgRenderGroupOverrideMat3>("RenderGroupOverrideMat3", true),
        GroupOverride<msgr::MsgRenderGroupOverrideMat4>("RenderGroupOverrideMat4", false)),
    [](const ::testing::TestParamInfo<ErrorCase>& p) {
        // Several cases share a name such as "BadGroup", and the override helpers reuse theirs
        // across types. Prefixing the message name keeps every test name distinct.
        return std::string(p.param.message) + "_" + p.param.name;
    });
