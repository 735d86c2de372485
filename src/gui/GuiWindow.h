#pragma once
// A framed window drawn from a WindowStyle. With a caption it has a caption bar (the band
// of height Top + Bar at its top) by which a left drag moves it, clamped to the program
// window; its children's origin then lies below the bar.
#include <string>

#include "gui/GuiEventRect.h"

namespace renderer {

class GuiWindow : public GuiEventRect {
public:
    GuiWindow(Gui* pGui, GuiEventRect* pFather, bool pFlag, int pWindowStyle, const wchar_t* pCaption);

    bool OnMouseDown(GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseUp(GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseMove(GuiEventRect* pSender, int pX, int pY, int pDX, int pDY) override;
    void Draw(int pOriginX, int pOriginY) override;

    // Height of the caption bar: 0 without a caption (or without a style).
    int BarHeight();

    bool _Flag;
    bool _Dragging;
    int _WindowStyle;
    std::wstring _Caption;
};

}  // namespace renderer
