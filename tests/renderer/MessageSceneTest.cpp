// Scenes built only through the renderer's messages, as the renderer library sends them: the
// post-processing chain, groups drawing into targets that later groups read, and the ids
// that the messages hand back.
#include <string>
#include <vector>

#include "RendererFixture.h"
#include "core/messages/RenderGraphMessages.h"
#include "core/messages/RendererMessages.h"
#include "renderer/resources/Rendertarget.h"

namespace {

class MessageSceneTest : public RendererTest {
protected:
    void TearDown() override {
        for (renderer::Rendertarget* t : renderer::Rendertarget::Registry.GetAll())
            delete t;
        RendererTest::TearDown();
    }

    int ColorTarget() {
        std::vector<msgr::TargetRequest> requests{{2, GL_RGBA8, -1}};
        int id = -1;
        auto* m = new msgr::MsgNewRendertarget;
        m->_Id = &id;
        m->_Width = Size;
        m->_Height = Size;
        m->_Targets = &requests;
        Send("NewRendertarget", m);
        return id;
    }
    template <class M>
    void TargetMessage(const char* pName, int pTarget) {
        M* m = new M;
        m->_Rendertarget = pTarget;
        Send(pName, m);
    }
    int ScreenQuad() {
        int id = -1;
        auto* m = new msgr::MsgGetScreenQuad;
        m->_VertexBuffer = &id;
        Send("GetScreenQuad", m);
        return id;
    }
    int Group(int pSlice) {
        int id = -1;
        auto* m = new msgr::MsgAddRenderGroup;
        m->_RenderSlice = pSlice;
        m->_Id = &id;
        Send("AddRenderGroup", m);
        return id;
    }
    // A call of the group drawing the screen quad with the shader (and state object).
    int Call(int pGroup, renderer::Shader* pShader, int pStateObject = -1) {
        int id = -1;
        auto* add = new msgr::MsgAddRenderCall;
        add->_RenderGroup = pGroup;
        add->_Id = &id;
        Send("AddRenderCall", add);
        auto* vb = new msgr::MsgRenderCallSetVertexBuffer;
        vb->_RenderCall = id;
        vb->_VertexBuffer = ScreenQuad();
        Send("RenderCallSetVertexBuffer", vb);
        auto* shader = new msgr::MsgRenderCallSetShader;
        shader->_RenderCall = id;
        shader->_Shader = pShader->_Id;
        Send("RenderCallSetShader", shader);
        if (pStateObject != -1) {
            auto* so = new msgr::MsgRenderCallSetStateObject;
            so->_RenderCall = id;
            so->_StateObject = pStateObject;
            Send("RenderCallSetStateObject", so);
        }
        return id;
    }
    void Binding(int pGroup, int pIndex, int pUnit) {
        auto* m = new msgr::MsgRenderGroupAddRendertargetBinding;
        m->_RenderGroup = pGroup;
        m->_TextureIndex = pIndex;
        m->_TextureUnit = pUnit;
        Send("RenderGroupAddRendertargetBinding", m);
    }
    // A post-processing pass of slice 1 reading the data-holding target's first texture.
    void PassGroup(renderer::Shader* pShader) {
        const int group = Group(1);
        auto* m = new msgr::MsgRenderGroupSetPostProcessingRendertarget;
        m->_RenderGroup = group;
        Send("RenderGroupSetPostProcessingRendertarget", m);
        Binding(group, 0, 0);
        Call(group, pShader);
    }

    renderer::Shader* Program(const std::string& pBody) {
        return MakeProgram("program",
                           "#version 120\nattribute vec3 position; varying vec2 tc;\n"
                           "void main() { tc = position.xy * 0.5 + 0.5; gl_Position = vec4(position, 1.0); }\n",
                           "#version 120\nuniform sampler2D tex; varying vec2 tc;\nvoid main() { " + pBody + " }\n",
                           {"position"}, {renderer::VertexBuffer::position});
    }
    // Rotates the channels of what it reads and adds (r, g, b)/255: the result names the
    // order in which passes ran.
    renderer::Shader* Pass(int r, int g, int b) {
        return Program("gl_FragColor = vec4(texture2D(tex, tc).gbr + vec3(" + std::to_string(r) + ".0, " +
                       std::to_string(g) + ".0, " + std::to_string(b) + ".0) / 255.0, 1.0);");
    }
    renderer::Shader* Flat(int r, int g, int b) {
        return Program("gl_FragColor = vec4(" + std::to_string(r) + ".0, " + std::to_string(g) + ".0, " +
                       std::to_string(b) + ".0, 255.0) / 255.0;");
    }
};

}  // namespace

// The chain scene of the post-processing tests, every step a message.
TEST_F(MessageSceneTest, ChainSceneGivesTheSamePixelsAsBuiltDirectly) {
    TargetMessage<msgr::MsgSetMainRendertarget>("SetMainRendertarget", ColorTarget());
    TargetMessage<msgr::MsgSetPostProcessingRendertarget1>("SetPostProcessingRendertarget1", ColorTarget());
    TargetMessage<msgr::MsgSetPostProcessingRendertarget2>("SetPostProcessingRendertarget2", ColorTarget());
    renderer::Shader* scene = Flat(10, 20, 30);
    renderer::Shader* p1 = Pass(1, 2, 3);
    renderer::Shader* p2 = Pass(4, 5, 6);
    renderer::Shader* p3 = Pass(7, 8, 9);
    renderer::Shader* p4 = Pass(100, 100, 100);
    const int state = NewStateObjectId();
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        Call(Group(0), scene, state);
        PassGroup(p1);
        PassGroup(p2);
        PassGroup(p3);
        Frame();
        EXPECT_EQ(Pixel(), (Rgba{25, 35, 45, 255}));
    }
    auto* pp = new msgr::MsgRenderSliceSetPostProcessing;
    pp->_RenderSlice = 0;
    pp->_PostProcessing = true;
    Send("RenderSliceSetPostProcessing", pp);
    Call(Group(0), scene);
    PassGroup(p1);
    const int early = Group(0);
    auto* m = new msgr::MsgRenderGroupSetPostProcessingRendertarget;
    m->_RenderGroup = early;
    Send("RenderGroupSetPostProcessingRendertarget", m);
    Binding(early, 0, 0);
    Call(early, p4);
    Frame();
    EXPECT_EQ(Pixel(), (Rgba{131, 112, 123, 255}));
}

// A group draws into a target and holds the data; the next group reads it through its binding
// into a second target; a default group shows that target's texture through a call texture.
TEST_F(MessageSceneTest, TargetsDataHoldingAndCallTexturesThroughMessages) {
    const int first = ColorTarget(), second = ColorTarget();
    renderer::Shader* show = Program("gl_FragColor = texture2D(tex, tc);");
    auto* inactive = new msgr::MsgRenderSliceSetActive;  // no post-processing this time
    inactive->_RenderSlice = 1;
    Send("RenderSliceSetActive", inactive);

    const int a = Group(0);
    auto* target = new msgr::MsgRenderGroupSetRendertarget;
    target->_RenderGroup = a;
    target->_Rendertarget = first;
    Send("RenderGroupSetRendertarget", target);
    auto* holding = new msgr::MsgRenderGroupSetDataHolding;
    holding->_RenderGroup = a;
    holding->_DataHolding = true;
    Send("RenderGroupSetDataHolding", holding);
    Call(a, Flat(10, 20, 30));

    const int b = Group(0);
    auto* target2 = new msgr::MsgRenderGroupSetRendertarget;
    target2->_RenderGroup = b;
    target2->_Rendertarget = second;
    Send("RenderGroupSetRendertarget", target2);
    Binding(b, 0, 0);
    Call(b, Pass(1, 2, 3));

    int texture = -1;
    auto* get = new msgr::MsgRendertargetGetColorTexture;
    get->_Rendertarget = second;
    get->_Index = 0;
    get->_Texture = &texture;
    Send("RendertargetGetColorTexture", get);
    const int c = Call(Group(2), Pass(4, 5, 6));
    auto* add = new msgr::MsgRenderCallAddTexture;
    add->_RenderCall = c;
    add->_Texture = texture;
    add->_TextureUnit = 0;
    Send("RenderCallAddTexture", add);
    Frame();
    // (10,20,30) -> (21,32,13) -> (36,18,27)
    EXPECT_EQ(Pixel(), (Rgba{36, 18, 27, 255}));

    // Nothing of it lasts into the next frame; the slice stays off.
    Call(Group(0), show);
    Frame();
    EXPECT_FALSE(gl->GetRenderSlice(1)->Active());
    EXPECT_EQ(Pixel(), Black);
}
