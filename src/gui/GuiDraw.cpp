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
    _Frame.texts.push_back(text);
    ++_Frame.open._TextCount;
}

void Gui::AddTextureViewer(int pX, int pY, GuiEventRect* pViewer) {
    _Frame.textureViewers.push_back(QueuedTextureViewer{pX, pY, pViewer});
    ++_Frame.open._TextureViewerCount;
}

void Gui::CloseLayer() { _Frame.layers.push_back(_Frame.open); }

Gui::DrawResources Gui::GetDrawResources() {
    return DrawResources{_ElementBuffer,
                         _TextBuffer,
                         _GuiTexture,
                         _GuiShader ? _GuiShader->_Shader : nullptr,
                         _ScreenfillShader ? _ScreenfillShader->_Shader : nullptr,
                         _FontShader,
                         _TextureDebuggerShader ? _TextureDebuggerShader->_Shader : nullptr,
                         _Pos2D,
                         _FontColor,
                         &_ScreenfillState,
                         &_BlendState};
}

// Nothing to draw into before "GuiInit" has given the GUI its slice, buffers, shaders and
// atlas (or after a "GuiInit" that failed part-way).
bool Gui::ReadyToDraw() const {
    return _Renderer && _Renderer->IsValidRenderSlice(_RenderSliceNum) && _ElementBuffer && _TextBuffer &&
           _ScreenfillShader && _ScreenfillShader->_Uploaded && _GuiShader && _GuiShader->_Uploaded && _GuiTexture &&
           _FontShader;
}

// Empties the frame's queues and buffers, then lets every active top-level element draw
// itself and its descendants as one layer, from the back to the front.
void Gui::DrawLayers() {
    _ElementBuffer->ClearData();
    _TextBuffer->ClearData();
    _Frame.texts.clear();
    _Frame.layers.clear();
    _Frame.textureViewers.clear();

    for (size_t i = _TopLevel.size(); i-- > 0;) {
        GuiEventRect* element = _TopLevel[i];
        if (!element->_Active)
            continue;
        _Frame.open = Layer{0, 0, 0};
        element->Draw(0, 0);
        CloseLayer();
    }
}

// A layer's group in the slice. With pCopyPicture (there is a main render target) it is a
// post-processing pass that first copies the picture so far; without (nothing to copy: a pass
// binding the data-holding target would end the frame with an error) it is a plain group that
// blends over the window. The console display draws its band the same way.
RenderGroup* Gui::AddLayerGroup(RenderSlice* pSlice, bool pCopyPicture) {
    RenderGroup* group = pSlice->AddRenderGroup();
    if (!pCopyPicture)
        return group;
    group->AddRendertargetBinding(0, 1);
    group->SetPostProcessing();
    RenderCall* copy = group->AddRenderCall();
    copy->vertexBuffer = _Renderer->GetScreenQuad();
    copy->shader = _ScreenfillShader->_Shader;
    copy->stateObject = &_ScreenfillState;
    return group;
}

// The layer's element quads: pQuadVertex vertices into the element buffer, moved on past them.
void Gui::AddQuadCall(RenderGroup* pGroup, const Layer& pLayer, int& pQuadVertex) {
    if (pLayer._QuadCount <= 0)
        return;
    RenderCall* quads = pGroup->AddRenderCall();
    quads->vertexBuffer = _ElementBuffer;
    quads->shader = _GuiShader->_Shader;
    quads->SetRange(pQuadVertex, 4 * pLayer._QuadCount);
    quads->stateObject = &_BlendState;
    quads->AddTexture(_GuiTexture, 0);
    pQuadVertex += 4 * pLayer._QuadCount;
}

// One call per text of the layer, whose texts start at pFirst in the queue.
void Gui::AddTextCalls(RenderGroup* pGroup, const Layer& pLayer, size_t pFirst) {
    for (int k = 0; k < pLayer._TextCount; ++k) {
        const QueuedText& t = _Frame.texts[pFirst + static_cast<size_t>(k)];
        RenderCall* call = pGroup->AddRenderCall();
        call->vertexBuffer = _TextBuffer;
        call->shader = _FontShader;
        call->overrides.push_back(MakeOverride(_FontColor, t._Color, 4));
        const float position[2] = {t._X, t._Y};
        call->overrides.push_back(MakeOverride(_Pos2D, position, 2));
        call->SetRange(t._FirstVertex, t._VertexCount);
        call->stateObject = &_BlendState;
        call->AddTexture(t._Font->_Texture, 0);
    }
}

// The layer's texture viewers, whose records start at pFirst, add their own calls.
void Gui::AddTextureViewerCalls(RenderGroup* pGroup, const Layer& pLayer, size_t pFirst) {
    for (int k = 0; k < pLayer._TextureViewerCount; ++k) {
        const QueuedTextureViewer& v = _Frame.textureViewers[pFirst + static_cast<size_t>(k)];
        v._Viewer->AddRenderCalls(pGroup, _ElementBuffer, v._X, v._Y);
    }
}

// The renderer refuses to upload an empty buffer; an unqueued one is not drawn from.
void Gui::QueueUploads() {
    if (_ElementBuffer->GetVertexCount() > 0)
        _Renderer->QueueVertexBufferUpload(_ElementBuffer);
    if (_TextBuffer->GetVertexCount() > 0)
        _Renderer->QueueVertexBufferUpload(_TextBuffer);
}

void Gui::Work(uint32_t) {
    if (!ReadyToDraw())
        return;
    RenderSlice* slice = _Renderer->GetRenderSlice(_RenderSliceNum);
    DrawLayers();

    const bool copyPicture = _Renderer->GetMainRendertarget() != nullptr;
    int quadVertex = 0;
    size_t text = 0, viewer = 0;
    for (const Layer& layer : _Frame.layers) {
        RenderGroup* group = AddLayerGroup(slice, copyPicture);
        AddQuadCall(group, layer, quadVertex);
        AddTextCalls(group, layer, text);
        AddTextureViewerCalls(group, layer, viewer);
        text += static_cast<size_t>(layer._TextCount);
        viewer += static_cast<size_t>(layer._TextureViewerCount);
    }
    // With nothing to draw the slice still passes the picture through (a picture in the
    // window needs no pass).
    if (_Frame.layers.empty() && copyPicture)
        AddLayerGroup(slice, copyPicture);

    QueueUploads();
}

}  // namespace renderer
