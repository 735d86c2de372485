#pragma once
// An element drawn as one ElementStyle piece (a second style while the mouse is over it),
// sized by the normal style's piece; the base of slider thumbs and scroll buttons. The
// subclasses handle presses and releases.
#include "gui/GuiEventRect.h"

namespace renderer {

class GuiActionElement : public GuiEventRect {
public:
    // The normal style must exist (the factories check it first).
    GuiActionElement(Gui* pGui, GuiEventRect* pFather, int pElementStyle, int pElementStyleHover);

    bool OnMouseDown(GuiEventRect* pSender, int pButton, int pX, int pY) override = 0;
    bool OnMouseUp(GuiEventRect* pSender, int pButton, int pX, int pY) override = 0;
    bool OnMouseMove(GuiEventRect* pSender, int pX, int pY, int pDX, int pDY) override;
    void Draw(int pOriginX, int pOriginY) override;

    // Sets _Hover and makes the element the Gui's hover element, once.
    void Hover();

    int _ElementStyle;
    int _ElementStyleHover;
    bool _Hover;
};

}  // namespace renderer
