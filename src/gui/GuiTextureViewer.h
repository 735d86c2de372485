#pragma once
// A texture shown in a GUI rectangle with the texture's aspect ratio: a left drag pans, a
// right drag zooms, _FlipY shows the rows in reverse order, and _ChannelMask goes to the
// texture debugger's shader as the vertex colour (a component of 1 shows that channel).
// It draws through a render call of its own in its layer's group.
//
// The viewer keeps the texture's id and looks it up whenever it draws: a texture that was
// deleted (or replaced, as a growing font texture is) is simply not drawn, and neither is
// one with no texels.
#include <cstdint>

#include "gui/GuiEventRect.h"

namespace renderer {

class Shader;
class Texture2D;

class GuiTextureViewer : public GuiEventRect {
public:
    GuiTextureViewer(Gui* pGui, GuiEventRect* pFather, Texture2D* pTexture);
    ~GuiTextureViewer() override;

    bool OnMouseDown(GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseUp(GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseMove(GuiEventRect* pSender, int pX, int pY, int pDX, int pDY) override;
    void Draw(int pOriginX, int pOriginY) override;
    // Four vertices (position, mask, texture coordinates) and one call; 0 and no call when
    // the texture is gone or has no texels.
    int AddRenderCalls(RenderGroup* pGroup, VertexBuffer* pBuffer, int pX, int pY) override;

    // The texture shown while it still exists; null once it was deleted.
    Texture2D* GetTexture() const;
    void SetTexture(Texture2D* pTexture);

    int _TextureId;
    Shader* _Shader;
    float _Zoom;
    bool _Zooming;
    bool _Panning;
    bool _FlipY;
    float _PanX;
    float _PanY;
    float _ChannelMask[4];

private:
    void EndDrag();
    // The texture's serial: an id reused by a later texture does not show that texture.
    uint64_t _TextureSerial;
};

// One ElementStyle rectangle in the style's colour.
class GuiColorView : public GuiEventRect {
public:
    // The style must exist (the factory checks it first).
    GuiColorView(Gui* pGui, GuiEventRect* pFather, int pElementStyle);

    void Draw(int pOriginX, int pOriginY) override;

    float _Color[4];
    int _ElementStyle;
};

}  // namespace renderer
