/*
 * Shows a texture in a GUI rectangle that the mouse can pan and zoom; it also holds the colour
 * view, one ElementStyle rectangle in a colour. A left or right press inside starts a pan or a
 * zoom drag and captures the mouse. The drag then changes _PanX, _PanY or _Zoom until a release or
 * a press outside calls EndDrag. Draw only hands the viewer to the Gui; AddRenderCalls clamps zoom
 * and pan, fits the rectangle to the texture's aspect ratio and emits one quad with one render
 * call. The texture is kept as an id plus a serial and is looked up at each use.
 */
#include "gui/GuiTextureViewer.h"

#include "gui/Gui.h"
#include "gui/GuiFrame.h"
#include "gui/GuiGeometry.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"
#include "renderer/resources/Texture2D.h"
#include "renderer/resources/VertexBuffer.h"
#include "renderer/resources/XmlShader.h"

namespace renderer {

GuiTextureViewer::GuiTextureViewer(Gui* pGui, GuiEventRect* pFather, Texture2D* pTexture)
    : GuiEventRect(pGui, pFather), _TextureId(-1), _Shader(nullptr), _Zoom(1.0f), _Zooming(false), _Panning(false),
      _FlipY(false), _PanX(0), _PanY(0), _ChannelMask{0, 0, 0, 0}, _TextureSerial(0) {
    _Type = GuiTypeTextureViewer;
    SetTexture(pTexture);
}

GuiTextureViewer::~GuiTextureViewer() {
    // A viewer destroyed mid-drag would otherwise leave the Gui's capture and hover pointing at
    // it.
    if (_Panning || _Zooming)
        EndDrag();
}

void GuiTextureViewer::SetTexture(Texture2D* pTexture) {
    _TextureId = pTexture ? pTexture->_Id : -1;
    // A null texture stores -1 and 0, so GetTexture returns null until another texture is set.
    _TextureSerial = pTexture ? pTexture->_Serial : 0;
}

Texture2D* GuiTextureViewer::GetTexture() const {
    Texture2D* texture = Texture2D::Registry.Get(_TextureId);
    // The registry may hand back a different texture under a reused id; a serial mismatch treats
    // it as gone.
    return texture && texture->_Serial == _TextureSerial ? texture : nullptr;
}

void GuiTextureViewer::EndDrag() {
    _Panning = _Zooming = false;
    if (_Gui) {
        // Capture and hover are cleared unconditionally, as OnMouseDown set both when the drag
        // began.
        _Gui->SetMouseCapture(nullptr);
        _Gui->SetMouseHover(nullptr);
    }
}

bool GuiTextureViewer::OnMouseDown(GuiEventRect*, int pButton, int pX, int pY) {
    if (_Active && Contains(pX, pY)) {
        // Only one drag runs at a time: button 0 pans and button 1 zooms, and any other button is
        // taken but starts nothing.
        if (!_Panning && !_Zooming && (pButton == 0 || pButton == 1)) {
            (pButton == 0 ? _Panning : _Zooming) = true;
            _Gui->SetMouseCapture(this);
            _Gui->SetMouseHover(this);
        }
        return true;
    }
    // A press outside the rectangle ends a running drag and is not consumed.
    if (_Panning || _Zooming)
        EndDrag();
    return false;
}

bool GuiTextureViewer::OnMouseUp(GuiEventRect*, int, int pX, int pY) {
    if (_Panning || _Zooming) {
        // Any button's release ends the drag, wherever the pointer is.
        EndDrag();
        return true;
    }
    return _Active && Contains(pX, pY);
}

bool GuiTextureViewer::OnMouseMove(GuiEventRect*, int pX, int pY, int pDX, int pDY) {
    if (_Panning) {
        // The step scales with the zoom, so it is smaller when zoomed in: 3 pixels right at zoom
        // 0.5 move the view 15 texels.
        _PanX += static_cast<float>(pDX) * 10.0f * _Zoom;
        _PanY += static_cast<float>(pDY) * 10.0f * _Zoom;
        return true;
    }
    if (_Zooming) {
        // A vertical move of 10 pixels changes the zoom by 0.1; the range is enforced only when
        // drawing.
        _Zoom += static_cast<float>(pDY) * 0.01f;
        return true;
    }
    return _Active && Contains(pX, pY);
}

void GuiTextureViewer::Draw(int pOriginX, int pOriginY) { _Gui->AddTextureViewer(pOriginX, pOriginY, this); }

int GuiTextureViewer::AddRenderCalls(RenderGroup* pGroup, VertexBuffer* pBuffer, int pX, int pY) {
    Texture2D* texture = GetTexture();
    // The shader of the Gui's current "GuiInit": an earlier one's may be gone.
    _Shader = _Gui ? _Gui->GetDrawResources().textureViewerShader : nullptr;
    if (!texture || !_Shader || !pGroup || !pBuffer)
        return 0;
    const int W = texture->_Image._Width, H = texture->_Image._Height;
    // Without texels there is nothing to fit or to address.
    if (W <= 0 || H <= 0)
        return 0;
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);

    // _Zoom is the fraction of the texture shown along each axis, kept between 0.01 and 1; at 1
    // the whole texture shows.
    if (_Zoom < 0.01f)
        _Zoom = 0.01f;
    if (_Zoom > 1.0f)
        _Zoom = 1.0f;
    int w = _Width, h = _Height;
    // The longer texture side fills the matching rectangle side: a 256x128 texture in a 200x200
    // rectangle gives w 200 and h 100. A square texture takes the else branch, so w equals
    // _Height.
    if (W > H)
        h = static_cast<int>(static_cast<float>(_Width) / fw * fh);
    else
        w = static_cast<int>(static_cast<float>(_Height) / fh * fw);
    // Panning is clamped so the shown window stays inside the texture: width 256 at zoom 0.5 caps
    // _PanX at 128.
    if (_PanX < 0)
        _PanX = 0;
    if (_PanX > fw)
        _PanX = fw;
    if (_PanY < 0)
        _PanY = 0;
    if (_PanY > fh)
        _PanY = fh;
    if (_PanX + _Zoom * fw > fw)
        _PanX = fw - _Zoom * fw;
    if (_PanY + _Zoom * fh > fh)
        _PanY = fh - _Zoom * fh;

    // Pan in texels becomes normalised texture coordinates, and the window spans z in both u and
    // v.
    const float u0 = _PanX / fw, v0 = _PanY / fh, z = _Zoom;
    auto v = [&](float pV) { return _FlipY ? 1.0f - pV : pV; };
    const float x0 = static_cast<float>(Wide(pX) + _X), y0 = static_cast<float>(Wide(pY) + _Y);
    const float x1 = x0 + static_cast<float>(w), y1 = y0 + static_cast<float>(h);
    // Each corner is x, y, u, v, in the order top-left, bottom-left, bottom-right, top-right.
    const float corners[4][4] = {
        {x0, y0, u0, v(v0)}, {x0, y1, u0, v(v0 + z)}, {x1, y1, u0 + z, v(v0 + z)}, {x1, y0, u0 + z, v(v0)}};

    // The vertex count before appending is the first index of this quad; each vertex is position,
    // channel mask, texture coordinates.
    const int first = static_cast<int>(pBuffer->GetVertexCount());
    for (const auto& c : corners) {
        pBuffer->AddVec2(&c[0]);
        pBuffer->AddVec4(_ChannelMask);
        pBuffer->AddVec2(&c[2]);
    }
    RenderCall* call = pGroup->AddRenderCall();
    call->vertexBuffer = pBuffer;
    call->shader = _Shader;
    call->AddTexture(texture, 0);
    // The call covers exactly the four vertices just added.
    call->SetRange(first, 4);
    call->stateObject = _Gui->GetDrawResources().screenfillState;
    return 4;
}

// ---- the colour view ----

GuiColorView::GuiColorView(Gui* pGui, GuiEventRect* pFather, int pElementStyle)
    : GuiEventRect(pGui, pFather), _Color{0, 0, 0, 0}, _ElementStyle(pElementStyle) {
    _Type = GuiTypeColorView;
    // Without a Gui or with an unknown style, the colour stays 0 and the size is left unchanged;
    // otherwise both come from the style's Fill piece.
    if (const ElementStyle* style = pGui ? pGui->GetElementStyle(pElementStyle) : nullptr) {
        ColorArray(style->Color, _Color);
        _Width = style->Fill.width;
        _Height = style->Fill.height;
    }
}

void GuiColorView::Draw(int pOriginX, int pOriginY) {
    if (!_Active)
        return;
    const ElementStyle* style = _Gui->GetElementStyle(_ElementStyle);
    // A style missing at draw time draws nothing.
    if (style)
        DrawPiece(_Gui, style->Fill, Wide(pOriginX) + _X, Wide(pOriginY) + _Y,
                  Vec4(_Color[0], _Color[1], _Color[2], _Color[3]));
}

}  // namespace renderer
