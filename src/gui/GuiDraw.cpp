// Drawing the GUI: every active top-level element with its descendants is one layer, and
// every layer one post-processing pass of the GUI's slice. A pass copies the picture so far
// (texture 0 of the data-holding render target on unit 1), then blends the layer's element
// quads (atlas on unit 0) and texts over it; texture viewers add their own calls last.
// Without a main render target the scene is drawn straight into the window and there is no
// picture to copy: each layer is then a plain group that blends over the window as it is.

#include "core/NyException.h"
#include "renderer/Font.h"
#include "gui/Gui.h"
#include "gui/GuiEventRect.h"
#include "gui/GuiTexts.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"
#include "renderer/RenderSlice.h"
#include "renderer/resources/Texture2D.h"
#include "renderer/resources/VertexBuffer.h"
#include "renderer/resources/XmlShader.h"

namespace renderer {

void Gui::AddText(int pFontId, int pX, int pY, const float* pRgba, const wchar_t* pText) {
    Font* font = Font::Registry.Get(pFontId);
    if (!font)
        throw NyException(GuiTexts::InvalidFontId, GuiTexts::WhereAddText);
    QueuedText text;
    text._Font = font;
    text._X = static_cast<float>(pX);
    text._Y = static_cast<float>(pY);
    for (int i = 0; i < 4; ++i)
        text._Color[i] = pRgba[i];
    text._FirstVertex = static_cast<int>(_TextBuffer->GetVertexCount());
    text._VertexCount = 4 * font->Print(_TextBuffer, pText);
    _Texts.push_back(text);
    ++_LayerTexts;
}

void Gui::AddTextureViewer(int pX, int pY, GuiEventRect* pViewer) {
    _TextureViewers.push_back(QueuedTextureViewer{pX, pY, pViewer});
    ++_LayerTextureViewers;
}

void Gui::CloseLayer() { _Layers.push_back(Layer{_LayerQuads, _LayerTexts, _LayerTextureViewers}); }

void Gui::Work(uint32_t) {
    // Nothing to draw into before "GuiInit" has given the GUI its slice, buffers, shaders and
    // atlas (or after a "GuiInit" that failed part-way).
    if (!_Renderer || !_Renderer->IsValidRenderSlice(_RenderSliceNum) || !_ElementBuffer || !_TextBuffer ||
        !_ScreenfillShader || !_ScreenfillShader->_Uploaded || !_GuiShader || !_GuiShader->_Uploaded || !_GuiTexture ||
        !_FontShader)
        return;
    RenderSlice* slice = _Renderer->renderSlices[static_cast<size_t>(_RenderSliceNum)];

    _ElementBuffer->ClearData();
    _TextBuffer->ClearData();
    _Texts.clear();
    _Layers.clear();
    _TextureViewers.clear();

    for (size_t i = _TopLevel.size(); i-- > 0;) {
        GuiEventRect* element = _TopLevel[i];
        if (!element->_Active)
            continue;
        _LayerQuads = _LayerTexts = _LayerTextureViewers = 0;
        element->Draw(0, 0);
        CloseLayer();
    }

    // A pass binding the data-holding render target would end the frame with an error when
    // there is none; the console display draws its band the same way.
    const bool copyPicture = _Renderer->mainRendertarget != nullptr;
    auto addCopyPass = [&]() {
        RenderGroup* group = slice->AddRenderGroup();
        if (!copyPicture)
            return group;
        group->AddRendertargetBinding(0, 1);
        group->SetPostProcessing();
        RenderCall* copy = group->AddRenderCall();
        copy->vertexBuffer = _Renderer->screenQuad;
        copy->shader = _ScreenfillShader->_Shader;
        copy->stateObject = &_ScreenfillState;
        return group;
    };

    int quadVertex = 0;
    size_t text = 0, viewer = 0;
    for (const Layer& layer : _Layers) {
        RenderGroup* group = addCopyPass();
        if (layer._QuadCount > 0) {
            RenderCall* quads = group->AddRenderCall();
            quads->vertexBuffer = _ElementBuffer;
            quads->shader = _GuiShader->_Shader;
            quads->SetRange(quadVertex, 4 * layer._QuadCount);
            quads->stateObject = &_BlendState;
            quads->AddTexture(_GuiTexture, 0);
            quadVertex += 4 * layer._QuadCount;
        }
        for (int k = 0; k < layer._TextCount; ++k) {
            const QueuedText& t = _Texts[text + static_cast<size_t>(k)];
            RenderCall* call = group->AddRenderCall();
            call->vertexBuffer = _TextBuffer;
            call->shader = _FontShader;
            call->overrides.push_back(MakeOverride(_FontColor, t._Color, 4));
            const float position[2] = {t._X, t._Y};
            call->overrides.push_back(MakeOverride(_Pos2D, position, 2));
            call->SetRange(t._FirstVertex, t._VertexCount);
            call->stateObject = &_BlendState;
            call->AddTexture(t._Font->_Texture, 0);
        }
        for (int k = 0; k < layer._TextureViewerCount; ++k) {
            const QueuedTextureViewer& v = _TextureViewers[viewer + static_cast<size_t>(k)];
            v._Viewer->AddRenderCalls(group, _ElementBuffer, v._X, v._Y);
        }
        text += static_cast<size_t>(layer._TextCount);
        viewer += static_cast<size_t>(layer._TextureViewerCount);
    }
    // With nothing to draw the slice still passes the picture through (a picture in the
    // window needs no pass).
    if (_Layers.empty() && copyPicture)
        addCopyPass();

    // The renderer refuses to upload an empty buffer; an unqueued one is not drawn from.
    if (_ElementBuffer->GetVertexCount() > 0)
        _Renderer->QueueVertexBufferUpload(_ElementBuffer);
    if (_TextBuffer->GetVertexCount() > 0)
        _Renderer->QueueVertexBufferUpload(_TextBuffer);
}

}  // namespace renderer
