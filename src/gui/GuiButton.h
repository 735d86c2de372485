#pragma once
// A push button drawn from one of two ButtonStyles (the second while the mouse is over it),
// with a centred caption. A left press calls _OnPress inside the mouse handling.
#include <string>

#include <boost/function.hpp>

#include "gui/GuiEventRect.h"

namespace renderer {

class GuiButton : public GuiEventRect {
public:
    GuiButton(Gui* pGui, GuiEventRect* pFather, int pButtonStyle, int pButtonStyleHighlight, const wchar_t* pCaption);

    bool OnMouseDown(GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseUp(GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseMove(GuiEventRect* pSender, int pX, int pY, int pDX, int pDY) override;
    void Draw(int pOriginX, int pOriginY) override;

    // Sets _Highlight and makes the button the Gui's hover element, once.
    void Highlight();

    int _ButtonStyle;
    int _ButtonStyleHighlight;
    std::wstring _Caption;
    boost::function<void()> _OnPress;
    bool _Highlight;
};

}  // namespace renderer
