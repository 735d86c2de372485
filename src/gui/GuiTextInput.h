#pragma once
// A single-line text field drawn from one of two RectStyles (the second while it has the
// focus). A left click gives it the keyboard focus; typed characters edit the text up to
// _MaxLength; Return or a press elsewhere ends the focus, and typing then edits nothing.
#include <string>

#include <boost/function.hpp>

#include "gui/GuiEventRect.h"

namespace renderer {

class GuiTextInput : public GuiEventRect {
public:
    GuiTextInput(Gui* pGui, GuiEventRect* pFather, int pRectStyle, int pRectStyleFocus, int pMaxLength,
                 const wchar_t* pText);

    bool OnMouseDown(GuiEventRect* pSender, int pButton, int pX, int pY) override;
    void OnChar(wchar_t pChar) override;
    void Draw(int pOriginX, int pOriginY) override;

    void TakeFocus();
    void LooseFocus();

    int _RectStyle;
    int _RectStyleFocus;
    int _MaxLength;
    std::wstring _Text;
    boost::function<void()> _OnChange;
    boost::function<void()> _OnLooseFocus;
    bool _Focus;
};

}  // namespace renderer
