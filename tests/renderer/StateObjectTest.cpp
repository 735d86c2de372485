// State objects: the pixels their settings give, the GL calls Apply issues, their messages.
#include <cstring>
#include <functional>

#include "RendererFixture.h"
#include "core/messages/RendererObjectMessages.h"

using renderer::StateObject;

namespace {

// Adds an override of `pConstant` to the call, so each quad draws its own colour with the one
// shared shader.
void Colour(renderer::RenderCall* pCall, renderer::ShaderConstant* pConstant, const float* pRgba) {
    renderer::ShaderConstantOverride over{pConstant, {}};
    std::memcpy(over.value, pRgba, 4 * sizeof(float));
    pCall->overrides.push_back(over);
}

struct PixelCase {
    const char* name;
    std::function<void(StateObject&)> first;   // state of the red quad
    std::function<void(StateObject&)> second;  // state of the green quad drawn over it
    Rgba expected;
};

class StateObjectPixels : public RendererTest, public ::testing::WithParamInterface<PixelCase> {};

}  // namespace

TEST_P(StateObjectPixels, SecondQuadOverFirst) {
    const PixelCase& c = GetParam();
    renderer::Shader* shader = MakeColorShader("Flat", "TextureColor0");
    renderer::ShaderConstant* color = gl->GetShaderConstant("TextureColor0");
    StateObject first, second;
    // Both quads are drawn at the same depth. The default depth function is GL_LESS, so the green
    // quad fails unless a case changes that.
    first.depthTest = true;
    second.depthTest = true;
    c.first(first);
    c.second(second);
    renderer::RenderGroup* group = AddGroup(0);
    const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1};
    Colour(AddQuadCall(group, shader, &first), color, red);
    Colour(AddQuadCall(group, shader, &second), color, green);
    Frame();
    EXPECT_EQ(c.expected, Pixel());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StateObjectPixels,
    ::testing::Values(
        PixelCase{"DepthLessHidesEqualDepth", [](StateObject&) {}, [](StateObject&) {}, Red},
        PixelCase{"DepthLequalPasses", [](StateObject&) {}, [](StateObject& s) { s.depthFunc = GL_LEQUAL; }, Green},
        PixelCase{"DepthTestOff", [](StateObject&) {}, [](StateObject& s) { s.depthTest = false; }, Green},
        PixelCase{"NoDepthWriteLeavesDepthFree", [](StateObject& s) { s.depthWrite = false; }, [](StateObject&) {},
                  Green},
        PixelCase{"ColorWriteOff", [](StateObject&) {},
                  [](StateObject& s) {
                      s.depthTest = false;
                      s.colorWrite = false;
                  },
                  Red},
        PixelCase{"AdditiveBlending", [](StateObject&) {},
                  [](StateObject& s) {
                      s.depthTest = false;
                      s.blending = true;
                      s.blendSrc = GL_ONE;
                      s.blendDst = GL_ONE;
                  },
                  Yellow},
        PixelCase{"BlendingOffIgnoresFactors", [](StateObject&) {},
                  [](StateObject& s) {
                      s.depthTest = false;
                      s.blendSrc = GL_ZERO;
                      s.blendDst = GL_ONE;
                  },
                  Green},
        PixelCase{"CullFrontHidesQuad", [](StateObject&) {},
                  [](StateObject& s) {
                      s.depthTest = false;
                      s.cullFace = GL_FRONT;
                  },
                  Red},
        PixelCase{"StencilTestKeepsMarkedPixels",
                  [](StateObject& s) {
                      s.stencilTest = true;
                      s.stencilRef = 1;
                      s.stencilPass = GL_REPLACE;
                  },
                  [](StateObject& s) {
                      s.depthTest = false;
                      s.stencilTest = true;
                      s.stencilFunc = GL_NOTEQUAL;
                      s.stencilRef = 1;
                  },
                  Red}),
    [](const ::testing::TestParamInfo<PixelCase>& p) { return std::string(p.param.name); });

// Apply's GL calls, seen by changing GL state behind its back: a call that Apply does not
// issue leaves the changed state in place.
namespace {

int GetInt(GLenum pName) {
    GLint v = 0;
    glGetIntegerv(pName, &v);
    return v;
}

// Sets state to values that differ from a default `StateObject`. After an `Apply`, a value that
// stays scrambled shows that its call was not issued.
void Scramble() {
    glEnable(GL_BLEND);
    glDepthFunc(GL_ALWAYS);
    glStencilFunc(GL_NEVER, 5, 0x0F);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    glCullFace(GL_FRONT);
}

}  // namespace

TEST_F(RendererTest, FirstApplyIssuesEveryCall) {
    // No current object means `Apply` has nothing to compare against, so it sets every piece of
    // state.
    StateObject::Current = nullptr;
    Scramble();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(0);
    glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
    StateObject defaults;
    defaults.Apply();
    EXPECT_EQ(&defaults, StateObject::Current);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(GL_LESS, GetInt(GL_DEPTH_FUNC));
    EXPECT_EQ(GL_TRUE, GetInt(GL_DEPTH_WRITEMASK));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_EQ(GL_ALWAYS, GetInt(GL_STENCIL_FUNC));
    EXPECT_EQ(0, GetInt(GL_STENCIL_REF));
    EXPECT_EQ(GL_KEEP, GetInt(GL_STENCIL_FAIL));
    EXPECT_EQ(GL_KEEP, GetInt(GL_STENCIL_PASS_DEPTH_PASS));
    // Only a non-zero value is required, since the write mask's width depends on the stencil bits.
    EXPECT_NE(0, GetInt(GL_STENCIL_WRITEMASK));
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0] && mask[1] && mask[2] && mask[3]);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(GL_ONE, GetInt(GL_BLEND_SRC));
    EXPECT_EQ(GL_ONE, GetInt(GL_BLEND_DST));
    EXPECT_EQ(GL_BACK, GetInt(GL_CULL_FACE_MODE));
}

TEST_F(RendererTest, ApplyingAnEqualStateObjectIssuesNothing) {
    StateObject a, b;
    a.Apply();
    Scramble();
    // `b` equals `a` in value, so nothing is issued even though `b` is a different object. The
    // scrambled state stays.
    b.Apply();
    EXPECT_EQ(&b, StateObject::Current);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(GL_ALWAYS, GetInt(GL_DEPTH_FUNC));
    EXPECT_EQ(GL_NEVER, GetInt(GL_STENCIL_FUNC));
    EXPECT_EQ(GL_FRONT, GetInt(GL_CULL_FACE_MODE));
}

TEST_F(RendererTest, StencilRefAloneIssuesOneStencilFuncWithAllThreeValues) {
    StateObject a, b;
    b.stencilRef = 1;
    a.Apply();
    Scramble();
    b.Apply();
    EXPECT_EQ(GL_ALWAYS, GetInt(GL_STENCIL_FUNC));
    EXPECT_EQ(1, GetInt(GL_STENCIL_REF));
    // Only the low 31 bits are compared. An all-ones mask read back through a signed int may not
    // keep its top bit.
    EXPECT_EQ(static_cast<int>(0xFFFFFFFFu & 0x7FFFFFFF), GetInt(GL_STENCIL_VALUE_MASK) & 0x7FFFFFFF);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(GL_ALWAYS, GetInt(GL_DEPTH_FUNC));
    // Blend state was not touched, so its scrambled values stay.
    EXPECT_EQ(GL_ZERO, GetInt(GL_BLEND_SRC));
}

TEST_F(RendererTest, BlendDstAloneIssuesOneBlendFuncWithBothFactors) {
    StateObject a, b;
    b.blendDst = GL_ONE_MINUS_SRC_ALPHA;
    a.Apply();
    Scramble();
    b.Apply();
    EXPECT_EQ(GL_ONE, GetInt(GL_BLEND_SRC));
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, GetInt(GL_BLEND_DST));
    EXPECT_EQ(GL_NEVER, GetInt(GL_STENCIL_FUNC));
    // `blending` did not change, so the scrambled enable stays.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(RendererTest, DestroyingTheCurrentStateObjectMakesTheNextApplyIssueAll) {
    StateObject* a = new StateObject;
    a->Apply();
    delete a;
    // Deleting the current object clears `Current`, so the next `Apply` issues every call.
    EXPECT_EQ(nullptr, StateObject::Current);
    Scramble();
    StateObject b;
    b.Apply();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(GL_LESS, GetInt(GL_DEPTH_FUNC));
    EXPECT_EQ(GL_BACK, GetInt(GL_CULL_FACE_MODE));
}

TEST_F(RendererTest, ChangingTheCurrentStateObjectReachesGlAtItsNextApply) {
    StateObject a;
    a.Apply();
    a.blending = true;
    a.cullFace = GL_FRONT;
    // `a` is still `Current`, yet its changed fields reach GL on this `Apply`.
    a.Apply();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(GL_FRONT, GetInt(GL_CULL_FACE_MODE));
}

TEST_F(RendererTest, ChangingTheCurrentStateObjectBetweenFramesReachesThePixels) {
    renderer::Shader* shader = MakeColorShader("Flat", "TextureColor0");
    SetGlobalVec4("TextureColor0", 0, 1, 0, 1);
    StateObject state;
    AddQuadCall(AddGroup(0), shader, &state);
    Frame();
    EXPECT_EQ(Green, Pixel());
    state.colorWrite = false;  // the clear state of the next frame copies the current one
    AddQuadCall(AddGroup(0), shader, &state);
    Frame();
    EXPECT_EQ(Black, Pixel());
}

TEST_F(RendererTest, CopyFromKeepsTheId) {
    StateObject a, b;
    a.stencilRef = 7;
    a.blending = true;
    // `CopyFrom` copies the settings and keeps the target's own registry id.
    const int id = b.id;
    b.CopyFrom(a);
    EXPECT_EQ(id, b.id);
    EXPECT_EQ(7, b.stencilRef);
    EXPECT_TRUE(b.blending);
}

// Messages ----------------------------------------------------------------------------------

TEST_F(RendererTest, StateObjectSettersStoreTheirValuesInPayloadOrder) {
    const int id = NewStateObjectId();
    StateObject* so = StateObject::Registry.Get(id);
    ASSERT_NE(nullptr, so);
    auto* func = new msgr::MsgStateObjectSetStencilFunc;
    func->_StateObject = id;
    func->_Func = GL_EQUAL;
    func->_Ref = 1;
    func->_Mask = 0xFF;
    Send("StateObjectSetStencilFunc", func);
    auto* op = new msgr::MsgStateObjectSetStencilOp;
    op->_StateObject = id;
    op->_StencilFail = GL_KEEP;
    op->_DepthFail = GL_INCR;
    op->_Pass = GL_REPLACE;
    Send("StateObjectSetStencilOp", op);
    auto* blend = new msgr::MsgStateObjectSetBlendFunc;
    blend->_StateObject = id;
    blend->_Source = GL_SRC_ALPHA;
    blend->_Destination = GL_ONE_MINUS_SRC_ALPHA;
    Send("StateObjectSetBlendFunc", blend);
    auto* depth = new msgr::MsgStateObjectSetDepthTest;
    depth->_StateObject = id;
    depth->_On = true;
    Send("StateObjectSetDepthTest", depth);
    auto* cull = new msgr::MsgStateObjectSetCullFace;
    cull->_StateObject = id;
    cull->_Face = GL_FRONT;
    Send("StateObjectSetCullFace", cull);
    auto* mask = new msgr::MsgStateObjectSetStencilMask;
    mask->_StateObject = id;
    mask->_Mask = 0x0F;
    Send("StateObjectSetStencilMask", mask);
    // Each field holds the value from the matching position in its message's payload.
    EXPECT_EQ(GL_EQUAL, so->stencilFunc);
    EXPECT_EQ(1, so->stencilRef);
    EXPECT_EQ(0xFFu, so->stencilFuncMask);
    EXPECT_EQ(GL_KEEP, so->stencilFail);
    EXPECT_EQ(GL_INCR, so->stencilDepthFail);
    EXPECT_EQ(GL_REPLACE, so->stencilPass);
    EXPECT_EQ(GL_SRC_ALPHA, so->blendSrc);
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, so->blendDst);
    EXPECT_TRUE(so->depthTest);
    EXPECT_EQ(GL_FRONT, so->cullFace);
    EXPECT_EQ(0x0Fu, so->stencilWriteMask);
}

TEST_F(RendererTest, DeletingAStateObjectReleasesItsIdAtOnce) {
    const int id = NewStateObjectId();
    auto* del = new msgr::MsgDeleteStateObject;
    del->_StateObject = id;
    Send("DeleteStateObject", del);
    // The id leaves the registry as soon as the message is handled.
    EXPECT_EQ(nullptr, StateObject::Registry.Get(id));
    ExpectNyException(
        [&] {
            auto* again = new msgr::MsgDeleteStateObject;
            again->_StateObject = id;
            Send("DeleteStateObject", again);
        },
        "Invalid StateObject-Id", "renderer::OpenGL::DoDeleteStateObject");
    // The next state object takes the id again.
    EXPECT_EQ(id, NewStateObjectId());
    // State objects of other owners are not deleted by message.
    StateObject ownedElsewhere;
    // The renderer's clear state and a directly constructed object are both refused, and both stay
    // registered.
    for (int owned : {gl->GetClearState().id, ownedElsewhere.id}) {
        ExpectNyException(
            [&] {
                auto* other = new msgr::MsgDeleteStateObject;
                other->_StateObject = owned;
                Send("DeleteStateObject", other);
            },
            "Invalid StateObject-Id", "renderer::OpenGL::DoDeleteStateObject");
    }
    EXPECT_EQ(&gl->GetClearState(), StateObject::Registry.Get(gl->GetClearState().id));
    EXPECT_EQ(&ownedElsewhere, StateObject::Registry.Get(ownedElsewhere.id));
}

TEST_F(RendererTest, StateObjectDeletedWhileACallHoldsItIsDrawnThatFrame) {
    renderer::Shader* shader = MakeColorShader("Flat", "TextureColor0");
    SetGlobalVec4("TextureColor0", 0, 1, 0, 1);
    const int id = NewStateObjectId();
    StateObject* so = StateObject::Registry.Get(id);
    so->colorWrite = false;
    AddQuadCall(AddGroup(0), shader, so);
    auto* del = new msgr::MsgDeleteStateObject;
    del->_StateObject = id;
    Send("DeleteStateObject", del);
    Frame();
    // `colorWrite` is off, so the green quad leaves the cleared black. This shows the deleted
    // object was still applied.
    EXPECT_EQ(Black, Pixel());
    // Destroyed after the frame's reset, and no longer the current state object.
    EXPECT_EQ(nullptr, StateObject::Current);
}

namespace {

struct InvalidIdCase {
    const char* message;
    std::function<msgr::Message*(int)> payload;
};

class StateObjectInvalidId : public RendererTest, public ::testing::WithParamInterface<InvalidIdCase> {};

// Builds a case whose factory makes a new message of type `M` with `_StateObject` set to the given
// id.
template <class M>
InvalidIdCase Case(const char* pName) {
    return InvalidIdCase{pName, [](int pId) {
                             M* m = new M;
                             m->_StateObject = pId;
                             return static_cast<msgr::Message*>(m);
                         }};
}

}  // namespace

TEST_P(StateObjectInvalidId, RaisesWithTheHandlerName) {
    const InvalidIdCase& c = GetParam();
    StateObject other;  // an id of this class, deleted below, and ids of other classes
    const int released = other.id;
    other.ReleaseId();
    // The ids tried are: -1; the id just released; the screen quad's id, which belongs to another
    // class; and an id never handed out. Each is refused with the name `Do` followed by the
    // message's name.
    for (int id : {-1, released, gl->GetScreenQuad()->_Id, 1000000}) {
        ExpectNyException([&] { Send(c.message, c.payload(id)); }, "Invalid StateObject-Id",
                          std::string("renderer::OpenGL::Do") + c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, StateObjectInvalidId,
    ::testing::Values(Case<msgr::MsgDeleteStateObject>("DeleteStateObject"),
                      Case<msgr::MsgStateObjectSetDepthTest>("StateObjectSetDepthTest"),
                      Case<msgr::MsgStateObjectSetDepthWrite>("StateObjectSetDepthWrite"),
                      Case<msgr::MsgStateObjectSetDepthFunc>("StateObjectSetDepthFunc"),
                      Case<msgr::MsgStateObjectSetColorWrite>("StateObjectSetColorWrite"),
                      Case<msgr::MsgStateObjectSetBlending>("StateObjectSetBlending"),
                      Case<msgr::MsgStateObjectSetBlendFunc>("StateObjectSetBlendFunc"),
                      Case<msgr::MsgStateObjectSetStencilTest>("StateObjectSetStencilTest"),
                      Case<msgr::MsgStateObjectSetStencilFunc>("StateObjectSetStencilFunc"),
                      Case<msgr::MsgStateObjectSetStencilOp>("StateObjectSetStencilOp"),
                      Case<msgr::MsgStateObjectSetStencilMask>("StateObjectSetStencilMask"),
                      Case<msgr::MsgStateObjectSetCullFace>("StateObjectSetCullFace")),
    [](const ::testing::TestParamInfo<InvalidIdCase>& p) { return std::string(p.param.message); });
