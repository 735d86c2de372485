// The renderer task: its global variables, shader constants, window size, initialisation,
// upload queue and queries.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "RendererFixture.h"
#include "core/Math.h"
#include "core/Timer.h"
#include "core/messages/GlobalsMessages.h"
#include "core/messages/RendererMessages.h"
#include "core/messages/WindowMessages.h"
#include "core/tasks/TaskManager.h"

using renderer::ShaderConstant;

namespace {

// Asks the globals store for a global's type code by firing the "GetGlobalType" signal directly
// instead of going through Send. The answer comes back through the _Type pointer, so the result
// stays -1 when no handler writes it. The MessagePtr owns m and frees it when the function
// returns.
int GlobalType(msgr::Messager* pMessager, const std::string& pName) {
    int type = -1;
    auto* m = new msgr::MsgGetGlobalType;
    m->_Name = pName;
    m->_Type = &type;
    msgr::MessagePtr msg(m);
    (*pMessager->GetSignal("GetGlobalType"))(&msg);
    return type;
}

}  // namespace

// The type codes are compared as they stand. Later checks tie some of them to constant classes: 0
// to ShaderConstantInt, 1 to ShaderConstantFloat, 2 to Vec2, 3 to Vec3, 5 to Mat3 (through
// GuiMatrix) and 6 to Mat4.
TEST_F(RendererTest, ConstructorCreatesTheRendererGlobalsWithTheirFirstValues) {
    const std::pair<const char*, int> expected[] = {
        {"WindowWidth", 0},  {"WindowHeight", 0},   {"WindowWidthF", 1},  {"WindowHeightF", 1},
        {"ViewAngle", 1},    {"ProjectionMatrix", 6}, {"ViewMatrix", 6},  {"ModelMatrix", 6},
        {"ModelViewMatrix", 6}, {"NormalMatrix", 5}, {"FarClipping", 1},  {"NearClipping", 1},
        {"Pos2D", 2},        {"FontColor", 4},      {"LightPosition", 4}, {"InverseProjectionMatrix", 6},
        {"LightDiffuseColor", 4}, {"TextureColor0", 4}, {"UnprojectInfo", 3}, {"LightRadius", 2},
        {"LightDirection", 3}, {"LightMatrix", 6}};
    // The name is streamed into the failure text, so a mismatch names the global and not just the
    // loop pass.
    for (const auto& e : expected)
        EXPECT_EQ(e.second, GlobalType(messager.get(), e.first)) << e.first;
    EXPECT_EQ(45.0f, *GlobalFloats("ViewAngle"));
    EXPECT_EQ(1.0f, *GlobalFloats("NearClipping"));
    EXPECT_EQ(1000.0f, *GlobalFloats("FarClipping"));
    const Mat4 identity = Mat4Identity();
    // memcmp compares the raw bytes of all 16 floats, so every entry must match bit for bit.
    EXPECT_EQ(0, std::memcmp(identity.m, GlobalFloats("ViewMatrix"), sizeof(identity.m)));
    EXPECT_EQ(0, std::memcmp(identity.m, GlobalFloats("ModelMatrix"), sizeof(identity.m)));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(1.0f, GlobalFloats("FontColor")[i]);
    // Both sides equal Size only because the fixture sent the window size before the test body
    // runs.
    EXPECT_EQ(Size, gl->GetWindowWidth());
    EXPECT_EQ(Size, gl->GetWindowHeight());
    EXPECT_EQ("OpenGL Renderer", gl->_Name);
    EXPECT_TRUE(gl->_MainThreadOnly);
    EXPECT_FALSE(gl->_Parallel);
}

// The count and the per-name lookup together rule out missing constants as well as extra ones: one
// constant per global name that the store reports.
TEST_F(RendererTest, InitRendererMakesOneConstantPerGlobalAndLinksTheDerivedOnes) {
    std::vector<std::string> names;
    auto* m = new msgr::MsgGetGlobalsNames;
    m->_Names = &names;
    Send("GetGlobalsNames", m);
    EXPECT_EQ(names.size(), gl->ShaderConstantCount());
    for (const std::string& name : names)
        EXPECT_NE(nullptr, gl->GetShaderConstant(name)) << name;

    // ModelViewMatrix is derived from the ModelMatrix and ViewMatrix constants, in that order as
    // parents A and B. It writes into the global's own storage, which is checked by pointer
    // identity against GlobalFloats.
    auto* mv = dynamic_cast<renderer::ShaderConstantMat4ChildMul*>(gl->GetShaderConstant("ModelViewMatrix"));
    ASSERT_NE(nullptr, mv);
    EXPECT_EQ(gl->GetShaderConstant("ModelMatrix"), mv->_ParentA);
    EXPECT_EQ(gl->GetShaderConstant("ViewMatrix"), mv->_ParentB);
    EXPECT_EQ(GlobalFloats("ModelViewMatrix"), mv->_Target);
    auto* nm = dynamic_cast<renderer::ShaderConstantMat4ChildNormal*>(gl->GetShaderConstant("NormalMatrix"));
    ASSERT_NE(nullptr, nm);
    // NormalMatrix hangs off the ModelView constant, not off ModelMatrix. This gives the chain
    // Model/View, then ModelView, then Normal.
    EXPECT_EQ(mv, nm->_Parent);
    auto* ip = dynamic_cast<renderer::ShaderConstantMat4ChildInverse*>(gl->GetShaderConstant("InverseProjectionMatrix"));
    ASSERT_NE(nullptr, ip);
    EXPECT_EQ(gl->GetShaderConstant("ProjectionMatrix"), ip->_Parent);
    EXPECT_NE(nullptr, dynamic_cast<renderer::ShaderConstantMat4*>(gl->GetShaderConstant("LightMatrix")));
    EXPECT_NE(nullptr, dynamic_cast<renderer::ShaderConstantInt*>(gl->GetShaderConstant("WindowWidth")));
    EXPECT_NE(nullptr, dynamic_cast<renderer::ShaderConstantVec2*>(gl->GetShaderConstant("Pos2D")));
    EXPECT_NE(nullptr, dynamic_cast<renderer::ShaderConstantVec3*>(gl->GetShaderConstant("UnprojectInfo")));
    EXPECT_NE(nullptr, dynamic_cast<renderer::ShaderConstantFloat*>(gl->GetShaderConstant("ViewAngle")));
    // Exactly one creation line for TextureColor0 shows that each constant was made once, not once
    // per lookup.
    EXPECT_EQ(1, std::count(debugLines.begin(), debugLines.end(), "Creating Shader Constant 'TextureColor0'"));
}

// A global created after InitRenderer gets no constant by itself. CreateShaderConstant makes one
// on demand and picks the class from the global's type, so type 5 gives a Mat3 here.
TEST_F(RendererTest, ConstantsOfLaterGlobalsAndRepeatedCreation) {
    auto* create = new msgr::MsgCreateGlobal;
    create->_Type = 5;
    create->_Name = "GuiMatrix";
    Send("CreateGlobal", create);
    ExpectNyException([&] { gl->GetShaderConstant("GuiMatrix"); }, "The Shader Constant 'GuiMatrix' does not exist!",
                      "renderer::OpenGL::GetShaderConstant");
    ShaderConstant* made = gl->CreateShaderConstant("GuiMatrix");
    EXPECT_NE(nullptr, dynamic_cast<renderer::ShaderConstantMat3*>(made));
    EXPECT_EQ(made, gl->GetShaderConstant("GuiMatrix"));
    const size_t count = gl->ShaderConstantCount();
    const size_t lines = debugLines.size();
    // A second creation under the same name returns the same object and adds neither a constant
    // nor a debug line.
    EXPECT_EQ(made, gl->CreateShaderConstant("GuiMatrix"));
    EXPECT_EQ(count, gl->ShaderConstantCount());
    EXPECT_EQ(lines, debugLines.size());
    // An unknown name fails inside the globals manager, so the where-text names
    // sys::GlobalsManager and not the renderer.
    ExpectNyException([&] { gl->CreateShaderConstant("NoSuchGlobal"); }, "Unknown global var 'NoSuchGlobal'",
                      "sys::GlobalsManager");
    // Lookup is case-sensitive: the lower-case spelling of an existing constant is not found.
    ExpectNyException([&] { gl->GetShaderConstant("modelviewmatrix"); },
                      "The Shader Constant 'modelviewmatrix' does not exist!", "renderer::OpenGL::GetShaderConstant");
}

// The fixture's renderer goes first so that it does not outlive the store. A new renderer then
// fails on its first global, WindowWidth.
TEST_F(RendererTest, RendererWithoutGlobalStoreIsRefused) {
    gl.reset();
    globals.reset();
    ExpectNyException([] { renderer::OpenGL another; }, "No storage for the global variable 'WindowWidth'",
                      "renderer::OpenGL::FetchGlobal");
}

TEST_F(RendererTest, GetShaderConstantMessage) {
    int id = -1;
    auto* m = new msgr::MsgGetShaderConstant;
    m->_Name = "ModelViewMatrix";
    m->_Id = &id;
    Send("GetShaderConstant", m);
    EXPECT_EQ(gl->GetShaderConstant("ModelViewMatrix")->_Id, id);
    // On an unknown name the handler throws before writing, so the caller's int keeps its -1. Its
    // where-text is DoGetShaderConstant, not GetShaderConstant.
    int untouched = -1;
    ExpectNyException(
        [&] {
            auto* q = new msgr::MsgGetShaderConstant;
            q->_Name = "modelviewmatrix";
            q->_Id = &untouched;
            Send("GetShaderConstant", q);
        },
        "There is no ShaderConstant named 'modelviewmatrix'", "renderer::OpenGL::DoGetShaderConstant");
    EXPECT_EQ(-1, untouched);
}

// Worked example: a 20 by 10 window gives an aspect of 10/20 = 0.5, height over width. This aspect
// is combined with the 45-degree view angle and the clip planes 1 and 1000 held in the globals.
TEST_F(RendererTest, WindowResizeRecomputesViewportAndProjection) {
    auto* m = new msgr::MsgWindowResize;
    m->_Active = true;
    m->_Width = 20;
    m->_Height = 10;
    Send("WindowResize", m);
    // Each resize that is acted on ends with a "RecalcAspect w h" debug line.
    EXPECT_EQ("RecalcAspect 20 10", debugLines.back());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(20, viewport[2]);
    EXPECT_EQ(10, viewport[3]);
    EXPECT_EQ(20.0f, *GlobalFloats("WindowWidthF"));
    EXPECT_EQ(10.0f, *GlobalFloats("WindowHeightF"));
    const Mat4 expected = PerspectiveMatrix(45.0f, 0.5f, 1.0f, 1000.0f);
    const float* p = GlobalFloats("ProjectionMatrix");
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(expected[i], p[i]) << i;
    // UnprojectInfo holds the reciprocals of the projection's x and y scales (entries 0 and 5),
    // then -1.
    const float* u = GlobalFloats("UnprojectInfo");
    EXPECT_FLOAT_EQ(1.0f / expected[0], u[0]);
    EXPECT_FLOAT_EQ(1.0f / expected[5], u[1]);
    EXPECT_EQ(-1.0f, u[2]);
}

// An inactive window changes nothing, neither the stored width nor the viewport. An active 0 by 0
// window does store width 0, but the projection must stay finite and byte-identical to the copy
// taken before.
TEST_F(RendererTest, MinimisedOrZeroSizedWindowKeepsTheProjection) {
    std::vector<float> before(GlobalFloats("ProjectionMatrix"), GlobalFloats("ProjectionMatrix") + 16);
    auto* minimised = new msgr::MsgWindowResize;
    minimised->_Active = false;
    minimised->_Width = 5;
    minimised->_Height = 7;
    Send("WindowResize", minimised);
    EXPECT_EQ(Size, gl->GetWindowWidth());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(Size, viewport[2]);

    auto* zero = new msgr::MsgWindowResize;
    zero->_Active = true;
    zero->_Width = 0;
    zero->_Height = 0;
    Send("WindowResize", zero);
    EXPECT_EQ(0, gl->GetWindowWidth());
    const float* p = GlobalFloats("ProjectionMatrix");
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(std::isfinite(p[i]));
        EXPECT_EQ(before[static_cast<size_t>(i)], p[i]);
    }
    EXPECT_TRUE(std::isfinite(GlobalFloats("UnprojectInfo")[0]));
}

// Pack and unpack alignment of 1 lets rows of any byte width, such as a 3-byte RGB row, move
// without padding.
TEST_F(RendererTest, InitRendererSetsGlDefaultsAndBuildsTheScreenQuad) {
    GLint unpack = 0, pack = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    EXPECT_EQ(1, unpack);
    EXPECT_EQ(1, pack);
    EXPECT_TRUE(gl->GetClearState().depthTest && gl->GetClearState().depthWrite && gl->GetClearState().colorWrite);
    // The screen quad is a 4-vertex GL_QUADS buffer that is already uploaded, as its non-zero VBO
    // name shows.
    ASSERT_NE(nullptr, gl->GetScreenQuad());
    EXPECT_EQ(4u, gl->GetScreenQuad()->_VertexCount);
    EXPECT_EQ(GL_QUADS, gl->GetScreenQuad()->_PrimitiveMode);
    EXPECT_NE(0u, gl->GetScreenQuad()->_Vbo);
    int id = -1;
    auto* m = new msgr::MsgGetScreenQuad;
    m->_VertexBuffer = &id;
    Send("GetScreenQuad", m);
    EXPECT_EQ(gl->GetScreenQuad()->_Id, id);
    // A second InitRenderer is refused, and the quad id is unchanged afterwards, so nothing was
    // rebuilt.
    ExpectNyException([&] { SendNull("InitRenderer"); }, "The renderer has already been initialised",
                      "renderer::OpenGL::DoInitRenderer");
    EXPECT_EQ(id, gl->GetScreenQuad()->_Id);
}

// GL handlers check the calling thread. The exception is caught inside the thread because an
// exception escaping a std::thread calls std::terminate. The output int must stay untouched.
TEST_F(RendererTest, GlHandlersRefuseOtherThreads) {
    int model = -1, second = -1;
    std::string message, where;
    std::thread other([&] {
        try {
            auto* m = new msgr::MsgGetShaderModel;
            m->_Model = &model;
            m->_Second = &second;
            Send("GetShaderModel", m);
        } catch (const NyException& e) {
            message = e._Message;
            where = e._Where;
        }
    });
    other.join();
    EXPECT_EQ("OpenGL work outside the thread that owns the OpenGL context", message);
    EXPECT_EQ("renderer::OpenGL::DoGetShaderModel", where);
    EXPECT_EQ(-1, model);
}

TEST_F(RendererTest, ShaderModelAndMrtQueries) {
    int model = -1, second = -1;
    auto* m = new msgr::MsgGetShaderModel;
    m->_Model = &model;
    m->_Second = &second;
    Send("GetShaderModel", m);
    EXPECT_GE(model, 1);  // Mesa has the ARB shader extensions
    EXPECT_LE(model, 4);
    EXPECT_EQ(0, second);
    bool mrt = false;
    auto* t = new msgr::MsgTestMrtSupport;
    t->_Supported = &mrt;
    Send("TestMrtSupport", t);
    // MRT support must equal exactly the conjunction of the two GLEW extension flags.
    EXPECT_EQ(static_cast<bool>(GLEW_EXT_framebuffer_object && GLEW_ARB_draw_buffers), mrt);
}

// Uploads are deferred: a queued buffer has no VBO until the next Frame. After two queues of a and
// one of a copy that has since been destroyed, two entries remain. The frame uploads a with its
// single vertex and empties the queue.
TEST_F(RendererTest, QueuedVertexBuffersUploadAtTheNextFrame) {
    renderer::VertexBuffer a({{renderer::VertexBuffer::position, 3}}, GL_QUADS, GL_UNSIGNED_SHORT, true);
    const float v[3] = {0, 0, 0};
    a.AddVec3(v);
    gl->QueueVertexBufferUpload(&a);
    gl->QueueVertexBufferUpload(&a);
    EXPECT_EQ(0u, a._Vbo);
    {
        renderer::VertexBuffer gone(a);
        gl->QueueVertexBufferUpload(&gone);
    }  // a destroyed buffer leaves the queue
    EXPECT_EQ(2u, gl->QueuedUploads().size());
    Frame();
    EXPECT_NE(0u, a._Vbo);
    EXPECT_EQ(1u, a._VertexCount);
    EXPECT_TRUE(gl->QueuedUploads().empty());
}

namespace {

// Builds the renderer without sending InitRenderer. A fatal failure in MakeEnvironment stops it
// before the renderer is made.
class UninitialisedRenderer : public RendererTest {
protected:
    void SetUp() override {
        MakeEnvironment();
        if (!HasFatalFailure())
            MakeRenderer(false);
    }
};

}  // namespace

TEST_F(UninitialisedRenderer, ScreenQuadIsRefusedBeforeInitRenderer) {
    int id = -1;
    ExpectNyException(
        [&] {
            auto* m = new msgr::MsgGetScreenQuad;
            m->_VertexBuffer = &id;
            Send("GetScreenQuad", m);
        },
        "There is no screen quad before InitRenderer", "renderer::OpenGL::DoGetScreenQuad");
    EXPECT_EQ(-1, id);
    // Without InitRenderer no shader constants exist.
    EXPECT_TRUE((gl->ShaderConstantCount() == 0));
    const Mat4 identity = Mat4Identity();
    EXPECT_NE(0, std::memcmp(identity.m, GlobalFloats("ProjectionMatrix"), sizeof(identity.m)));  // resized
}

// The renderer is main-thread only, and the test expects RunFrame to render it where the context
// is current. Each of the three frames adds a fresh group and quad call in slice 0 and causes one
// swap. The listener counts the swaps and checks that their payload is null.
TEST_F(RendererTest, TaskManagerRunsTheRendererOnTheMainThread) {
    renderer::Shader* shader = MakeColorShader("Flat", "TextureColor0");
    SetGlobalVec4("TextureColor0", 0, 1, 0, 1);
    int swaps = 0;
    connections.emplace_back(messager->GetSignal("SwapBuffers")->connect([&](msgr::MessagePtr* p) {
        EXPECT_EQ(nullptr, p);
        ++swaps;
    }));
    // The fixture's timer (if it made one) is put back afterwards, so that it is still freed.
    sys::Timer* const fixtureTimer = sys::MainTimer;
    sys::Timer timer;
    sys::MainTimer = &timer;
    {
        tsk::TaskManager manager(3, messager.get());
        manager.AddTask(gl.get());
        manager.StartThreads();
        for (int frame = 0; frame < 3; ++frame) {
            AddQuadCall(AddGroup(0), shader);
            manager.RunFrame();
        }
        manager.StopThreads();
        // gl stays owned by the fixture's unique_ptr, so it is detached before the manager's scope
        // ends.
        manager.DetachTask(gl.get());
    }
    sys::MainTimer = fixtureTimer;
    EXPECT_EQ(3, swaps);
    // The pixel is green because TextureColor0 is (0,1,0,1) and the flat shader fills the whole
    // screen quad with it.
    EXPECT_EQ(Green, Pixel());
}
