/*
 * An element drawn from one of two element styles, which switches to the hover style while the
 * mouse is over it. It takes its width and height from the normal style when it is built. On a
 * move inside it, it registers as the Gui's hover element, and it drops the hover on a move
 * outside it.
 */
#include "gui/GuiActionElement.h"

#include "gui/Gui.h"
#include "gui/GuiFrame.h"
#include "gui/GuiGeometry.h"

namespace renderer {

GuiActionElement::GuiActionElement(Gui* pGui, GuiEventRect* pFather, int pElementStyle, int pElementStyleHover)
    : GuiEventRect(pGui, pFather), _ElementStyle(pElementStyle), _ElementStyleHover(pElementStyleHover),
      _Hover(false) {
    // A null Gui or a missing style leaves the size set by GuiEventRect.
    if (const ElementStyle* style = pGui ? pGui->GetElementStyle(pElementStyle) : nullptr) {
        _Width = style->Fill.width;
        _Height = style->Fill.height;
    }
}

void GuiActionElement::Hover() {
    if (_Hover)
        return;
    _Hover = true;
    // While registered, this element gets each move before the top-level list; a repeat call does
    // nothing.
    _Gui->SetMouseHover(this);
}

bool GuiActionElement::OnMouseMove(GuiEventRect*, int pX, int pY, int, int) {
    if (!_Active)
        return false;
    if (Contains(pX, pY)) {
        Hover();
        return true;
    }
    // Returning false makes Gui::MouseMove clear the hover and pass the move on.
    _Hover = false;
    return false;
}

void GuiActionElement::Draw(int pOriginX, int pOriginY) {
    if (!_Active)
        return;
    const ElementStyle* style = _Gui->GetElementStyle(_Hover ? _ElementStyleHover : _ElementStyle);
    // A missing style draws nothing.
    if (style)
        DrawPiece(_Gui, style->Fill, Wide(pOriginX) + _X, Wide(pOriginY) + _Y, style->Color);
}

}  // namespace renderer
