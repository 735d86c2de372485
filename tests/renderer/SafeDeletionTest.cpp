// Deleting by message while submitted work still uses the object: the id is gone at once,
// the frame that was already asked for still draws with the object, and nothing of it is
// used after it is destroyed. Run under AddressSanitizer, these show any late use.
#include <fstream>
#include <string>
#include <vector>

#include "RendererFixture.h"
#include "core/messages/RenderGraphMessages.h"
#include "core/messages/RendererMessages.h"
#include "core/messages/RendererObjectMessages.h"
#include "renderer/Camera.h"
#include "renderer/Model.h"
#include "renderer/resources/Rendertarget.h"
#include "renderer/resources/Texture2D.h"
#include "support/ImageFiles.h"

using renderer::Model;
using renderer::RenderCall;
using renderer::RenderGroup;

namespace {

// Fixture whose helpers send one message each and read back the id that the handler writes through
// `_Id`. Each object is therefore made, used and deleted through the same paths as in the program.
// `state` and `show` are shared by every call that `ModelDraw` submits.
class SafeDeletionTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // If the base setup failed, the file writes and the shader build below would run against a
        // fixture that is not ready.
        if (HasFatalFailure())
            return;
        // Every draw that `ModelDraw` submits carries this one state object. The vertex-buffer
        // test also deletes it by message.
        state = NewStateObjectId();
        // A red texel in a file, a quad model in another.
        test::WriteBytes(dir.Path("red.tga"), test::TgaFromRgb(1, 1, 3, {255, 0, 0}));
        // OBJ indices are 1-based: faces 1-2-3 and 1-3-4 are two triangles that cover the whole
        // clip square, so the pixel that `Pixel()` reads always lies on the quad.
        std::ofstream(dir.Path("quad.obj")) << "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nf 1 2 3\nf 1 3 4\n";
        // The fragment samples `tex` at its centre and adds pure blue. A red texel gives (1,0,1),
        // which is `Magenta`. With no texture on unit 0 the tests expect only the added blue,
        // (0,0,255).
        show = MakeProgram("show",
                           "#version 120\nattribute vec3 position;\n"
                           "void main() { gl_Position = vec4(position, 1.0); }\n",
                           "#version 120\nuniform sampler2D tex;\n"
                           "void main() { gl_FragColor = texture2D(tex, vec2(0.5)) + vec4(0.0, 0.0, 1.0, 0.0); }\n",
                           {"position"}, {renderer::VertexBuffer::position});
    }
    void TearDown() override {
        // Rendertargets still in the registry are deleted here, before the base teardown runs.
        for (renderer::Rendertarget* t : renderer::Rendertarget::Registry.GetAll())
            delete t;
        RendererTest::TearDown();
    }

    template <class M>
    int Make(const char* pName) {
        // The handler writes the new id through this pointer while `Send` runs, so `id` must be
        // read after `Send` returns. It stays -1 if nothing was written.
        int id = -1;
        M* m = new M;
        m->_Id = &id;
        Send(pName, m);
        return id;
    }
    int RedTexture() {
        int id = -1;
        auto* made = new msgr::MsgNewTexture2D;
        made->_Id = &id;
        made->_Name = "red";
        // The load message needs the id that the create message wrote, so the two sends must stay
        // in this order.
        Send("NewTexture2D", made);
        auto* load = new msgr::MsgLoadTga;
        load->_Texture = id;
        load->_Path = dir.Path("red.tga");
        // NEAREST filtering returns the single red texel unmixed, so the expected pixel is exact.
        load->_Flags = renderer::Texture2D::NEAREST;
        Send("LoadTga", load);
        return id;
    }
    int QuadModel() {
        const int id = Make<msgr::MsgNewModel>("NewModel");
        auto* load = new msgr::MsgModelLoadFile;
        load->_Model = id;
        load->_Path = dir.Path("quad.obj");
        Send("ModelLoadFile", load);
        auto* shader = new msgr::MsgModelSetShader;
        shader->_Model = id;
        // Every quad model draws with `show`, so its pixel tells whether a texture was bound.
        shader->_Shader = show->_Id;
        Send("ModelSetShader", shader);
        return id;
    }
    void ModelAddTexture(int pModel, int pTexture) {
        auto* m = new msgr::MsgModelAddTexture;
        m->_Model = pModel;
        m->_Texture = pTexture;
        // Unit 0 is the unit that `show`'s `tex` sampler reads, since GLSL sampler uniforms start
        // at 0.
        m->_TextureUnit = 0;
        Send("ModelAddTexture", m);
    }
    int Group() {
        int id = -1;
        auto* m = new msgr::MsgAddRenderGroup;
        // Every call adds a new group to slice 0. Tests call it once per draw so that each call
        // has its own group.
        m->_RenderSlice = 0;
        m->_Id = &id;
        Send("AddRenderGroup", m);
        return id;
    }
    RenderCall* ModelDraw(int pModel, int pGroup) {
        int id = -1;
        auto* m = new msgr::MsgModelDraw;
        m->_Model = pModel;
        m->_StateObject = state;
        m->_RenderGroup = pGroup;
        m->_RenderCall = &id;
        Send("ModelDraw", m);
        // The call is looked up by the id that the handler wrote. The returned pointer is only
        // inspected before the next frame.
        return RenderCall::Registry.Get(id);
    }
    template <class M>
    void Delete(const char* pName, void (*pSet)(M*, int), int pId) {
        M* m = new M;
        pSet(m, pId);
        Send(pName, m);
    }
    void DeleteTexture(int pId) {
        Delete<msgr::MsgDeleteTexture2D>("DeleteTexture2D", [](msgr::MsgDeleteTexture2D* m, int i) { m->_Texture = i; }, pId);
    }
    void DeleteModel(int pId) {
        Delete<msgr::MsgDeleteModel>("DeleteModel", [](msgr::MsgDeleteModel* m, int i) { m->_Model = i; }, pId);
    }
    void DeleteTarget(int pId) {
        Delete<msgr::MsgDeleteRendertarget>("DeleteRendertarget",
                                            [](msgr::MsgDeleteRendertarget* m, int i) { m->_Rendertarget = i; }, pId);
    }
    void DeleteStateObject(int pId) {
        Delete<msgr::MsgDeleteStateObject>("DeleteStateObject",
                                           [](msgr::MsgDeleteStateObject* m, int i) { m->_StateObject = i; }, pId);
    }
    void Frames(int pCount) {
        for (int i = 0; i < pCount; ++i)
            Frame();
    }

    // Temporary directory that holds `red.tga` and `quad.obj` for the fixture's lifetime.
    test::TempDir dir;
    renderer::Shader* show = nullptr;
    int state = -1;
};

// (1,0,0) from the texture plus (0,0,1) from the shader.
const Rgba Magenta{255, 0, 255, 255};  // the red texel with the shader's blue added

}  // namespace

TEST_F(SafeDeletionTest, TextureDeletedAfterItsCallAndModelUse) {
    const int texture = RedTexture();
    const int model = QuadModel();
    ModelAddTexture(model, texture);
    RenderCall* call = ModelDraw(model, Group());
    // The call took the texture at draw time. Without it, the later pixel check would not show
    // that a deleted texture survives for its frame.
    ASSERT_EQ(1u, call->textures.size());
    DeleteTexture(texture);
    EXPECT_EQ(nullptr, renderer::Texture2D::Registry.Get(texture));
    // After the delete the id is already invalid for new uses, even though the object is still
    // alive for the submitted call.
    ExpectNyException([&] { ModelAddTexture(model, texture); }, "Invalid Texture2D-Id",
                      "renderer::OpenGL::DoModelAddTexture");
    Frame();
    EXPECT_EQ(Magenta, Pixel());  // the frame that was asked for still has it
    // Destroyed with the frame: the model no longer hands it out.
    EXPECT_TRUE(Model::Registry.Get(model)->textures.empty());
    // A draw made after the frame no longer carries the texture.
    EXPECT_TRUE(ModelDraw(model, Group())->textures.empty());
    // The extra frames run past the point of destruction, so AddressSanitizer would report any use
    // of the freed texture.
    Frames(2);
}

TEST_F(SafeDeletionTest, ModelDeletedAfterItsDrawAndWhileQueued) {
    const int model = QuadModel();
    ModelDraw(model, Group());
    DeleteModel(model);
    EXPECT_EQ(nullptr, Model::Registry.Get(model));
    ExpectNyException([&] { ModelDraw(model, Group()); }, "Invalid Model-Id", "renderer::OpenGL::DoModelDraw");
    Frame();  // uploads and draws the deleted model's mesh
    // The deleted model had no texture, so only the shader's blue shows.
    EXPECT_EQ((Rgba{0, 0, 255, 255}), Pixel());
    Frames(2);
    // No new draw was asked for, so the later frames show the cleared black.
    EXPECT_EQ(Black, Pixel());

    // Loaded twice before any frame, drawn in between, then deleted while its mesh waits for
    // the upload.
    const int again = QuadModel();
    ModelDraw(again, Group());
    auto* reload = new msgr::MsgModelLoadFile;
    reload->_Model = again;
    reload->_Path = dir.Path("quad.obj");
    Send("ModelLoadFile", reload);
    const int queued = QuadModel();
    DeleteModel(queued);
    // The three meshes are: `again`'s first load (its call uses it), the reload that replaced it,
    // and the mesh of the deleted `queued` model.
    EXPECT_EQ(3u, gl->QueuedUploads().size());  // replaced and deleted meshes stay queued
    Frame();
    EXPECT_EQ((Rgba{0, 0, 255, 255}), Pixel());  // the first mesh, uploaded for its call
    EXPECT_TRUE(gl->QueuedUploads().empty());
    Frames(2);
}

// As deleting an XML shader does: its shader is destroyed after the frame.
TEST_F(SafeDeletionTest, DestroyedShaderLeavesTheModel) {
    renderer::Shader* own = MakeProgram("own", "#version 120\nattribute vec3 position;\nvoid main() { gl_Position = vec4(position, 1.0); }\n",
                                        "#version 120\nvoid main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n",
                                        {"position"}, {renderer::VertexBuffer::position});
    const int model = QuadModel();
    auto* set = new msgr::MsgModelSetShader;
    set->_Model = model;
    set->_Shader = own->_Id;
    Send("ModelSetShader", set);
    ModelDraw(model, Group());
    Frame();
    EXPECT_EQ(Green, Pixel());
    // `MakeProgram` keeps its shaders in `shaders`, and `own` was the last one added.
    shaders.pop_back();  // destroys it
    EXPECT_EQ(nullptr, Model::Registry.Get(model)->shader);
    EXPECT_EQ(nullptr, ModelDraw(model, Group())->shader);
    // The call already submitted has lost its shader, so the frame throws from `RenderCall::Use`.
    ExpectNyException([&] { Frame(); }, "RenderCall without Shader!", "renderer::RenderCall::Use");
    // The frame left through the exception. The slices are reset by hand so their calls are not
    // kept for the teardown frames.
    for (renderer::RenderSlice* slice : gl->RenderSlices())
        slice->Reset();
}

TEST_F(SafeDeletionTest, VertexBufferAndStateObjectDeletedAfterTheirCall) {
    int buffer = -1;
    auto* made = new msgr::MsgNewVertexBuffer;
    made->_Id = &buffer;
    made->_Attributes = {{renderer::VertexBuffer::position, 3}};
    // Twelve floats are four corners of three components each. With GL_QUADS they make one quad
    // over the whole viewport.
    made->_PrimitiveMode = GL_QUADS;
    made->_IndexType = GL_UNSIGNED_SHORT;
    Send("NewVertexBuffer", made);
    const float corners[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    auto* data = new msgr::MsgVertexBufferAddDataPtr;
    data->_VertexBuffer = buffer;
    data->_Data = corners;
    data->_Count = 12;
    Send("VertexBufferAddDataPtr", data);
    // Uploaded directly, so the buffer's data is in GL before its delete message arrives.
    renderer::VertexBuffer::Registry.Get(buffer)->Upload();
    SetGlobalVec4("TextureColor0", 0, 1, 0, 1);
    renderer::Shader* flat = MakeColorShader("Flat", "TextureColor0");
    // The call is built directly with its shader set. Only the buffer and the state object are
    // attached by message, and those two are the ones deleted before the frame.
    RenderCall* call = AddGroup(0)->AddRenderCall();
    call->shader = flat;
    auto* setBuffer = new msgr::MsgRenderCallSetVertexBuffer;
    setBuffer->_RenderCall = call->id;
    setBuffer->_VertexBuffer = buffer;
    Send("RenderCallSetVertexBuffer", setBuffer);
    auto* setState = new msgr::MsgRenderCallSetStateObject;
    setState->_RenderCall = call->id;
    setState->_StateObject = state;
    Send("RenderCallSetStateObject", setState);
    auto* del = new msgr::MsgDeleteVertexBuffer;
    del->_VertexBuffer = buffer;
    Send("DeleteVertexBuffer", del);
    DeleteStateObject(state);
    Frame();
    // Both deleted objects still draw the frame that had already been asked for.
    EXPECT_EQ(Green, Pixel());
    EXPECT_EQ(nullptr, renderer::StateObject::Registry.Get(state));
    Frames(2);
    // Nothing new was submitted, so the later frames are black, and ASan sees any use of the freed
    // buffer or state object.
    EXPECT_EQ(Black, Pixel());
}

// A target's own textures are the target's: deleting one by message is refused (the target
// would destroy it a second time). The target itself goes after the frame that draws into it,
// and a model that held one of its textures lets go.
TEST_F(SafeDeletionTest, RenderTargetDeletedWithItsTexturesInUse) {
    std::vector<msgr::TargetRequest> requests{{2, GL_RGBA8, -1}};
    int target = -1;
    auto* made = new msgr::MsgNewRendertarget;
    made->_Id = &target;
    made->_Width = Size;
    made->_Height = Size;
    made->_Targets = &requests;
    Send("NewRendertarget", made);
    int color = -1;
    auto* get = new msgr::MsgRendertargetGetColorTexture;
    get->_Rendertarget = target;
    get->_Index = 0;
    get->_Texture = &color;
    Send("RendertargetGetColorTexture", get);
    ExpectNyException([&] { DeleteTexture(color); }, "Invalid Texture2D id", "renderer::DoDeleteTexture2D");
    // This texture is constructed directly rather than by `NewTexture2D`, and the delete message
    // refuses its id too.
    renderer::Texture2D elsewhere("font atlas", gl.get());  // made by another owner
    ExpectNyException([&] { DeleteTexture(elsewhere._Id); }, "Invalid Texture2D id", "renderer::DoDeleteTexture2D");

    const int model = QuadModel();
    ModelAddTexture(model, color);
    const int into = Group();
    auto* setTarget = new msgr::MsgRenderGroupSetRendertarget;
    setTarget->_RenderGroup = into;
    setTarget->_Rendertarget = target;
    Send("RenderGroupSetRendertarget", setTarget);
    ModelDraw(model, into);  // draws the target's texture into the target: undefined, harmless
    ModelDraw(model, Group());
    auto* main = new msgr::MsgSetMainRendertarget;
    main->_Rendertarget = target;
    Send("SetMainRendertarget", main);
    DeleteTarget(target);
    // The main rendertarget is cleared at once, before any frame.
    EXPECT_EQ(nullptr, gl->GetMainRendertarget());
    Frame();
    EXPECT_TRUE(Model::Registry.Get(model)->textures.empty());
    EXPECT_EQ(nullptr, renderer::Texture2D::Registry.Get(color));
    // Drawing the model again after the target is gone must not reach the destroyed texture.
    ModelDraw(model, Group());
    Frames(2);
}

// Everything at once, in one order and then the other, before a single frame.
TEST_F(SafeDeletionTest, EverythingDeletedBetweenFramesInEitherOrder) {
    for (int order = 0; order < 2; ++order) {
        SCOPED_TRACE(order);
        const int texture = RedTexture();
        const int model = QuadModel();
        ModelAddTexture(model, texture);
        const int so = NewStateObjectId();
        // Unlike the other test, the request names `texture`. The target is then deleted before or
        // after that texture, depending on `order`.
        std::vector<msgr::TargetRequest> requests{{2, GL_RGBA8, texture}};
        int target = -1;
        auto* made = new msgr::MsgNewRendertarget;
        made->_Id = &target;
        made->_Width = 1;
        made->_Height = 1;
        made->_Targets = &requests;
        Send("NewRendertarget", made);
        const int group = Group();
        auto* setTarget = new msgr::MsgRenderGroupSetRendertarget;
        setTarget->_RenderGroup = group;
        setTarget->_Rendertarget = target;
        Send("RenderGroupSetRendertarget", setTarget);
        ModelDraw(model, group);
        RenderCall* call = ModelDraw(model, Group());
        // Set on the call directly, so the state object is held only by this call when it is
        // deleted.
        call->stateObject = renderer::StateObject::Registry.Get(so);
        // The camera is made with new and is then only deleted by message, through its id.
        renderer::Camera* camera = new renderer::Camera;
        const int cameraId = camera->_Id;
        if (order == 0) {
            DeleteTexture(texture);
            DeleteTarget(target);
            DeleteModel(model);
            DeleteStateObject(so);
        } else {
            DeleteStateObject(so);
            DeleteModel(model);
            DeleteTarget(target);
            DeleteTexture(texture);
        }
        auto* delCamera = new msgr::MsgDeleteCamera;
        delCamera->_Camera = cameraId;
        Send("DeleteCamera", delCamera);
        Frames(3);
        EXPECT_EQ(nullptr, renderer::Texture2D::Registry.Get(texture));
        // After three frames, no deletion from either order is still waiting.
        EXPECT_FALSE(gl->HasPendingDeletions());
    }
}
