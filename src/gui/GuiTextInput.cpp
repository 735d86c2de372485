/*
 * A single-line text field. A left press inside takes the keyboard focus and the mouse capture;
 * while it has the focus, OnChar edits the text up to _MaxLength and calls _OnChange after each
 * edit that happened. Return or a press outside calls LooseFocus, which gives the keyboard focus
 * back and calls _OnLooseFocus. Draw picks the focused or the normal RectStyle and draws the frame
 * and then the text at the style's caption offset.
 */
#include "gui/GuiTextInput.h"

#include "gui/Gui.h"
#include "gui/GuiFrame.h"
#include "gui/GuiGeometry.h"

namespace renderer {

GuiTextInput::GuiTextInput(Gui* pGui, GuiEventRect* pFather, int pRectStyle, int pRectStyleFocus, int pMaxLength,
                           const wchar_t* pText)
    : GuiEventRect(pGui, pFather), _RectStyle(pRectStyle), _RectStyleFocus(pRectStyleFocus), _MaxLength(pMaxLength),
      _Text(pText ? pText : L""), _Focus(false) {
    _Type = GuiTypeTextInput;
}

void GuiTextInput::TakeFocus() {
    // Returning early keeps a second press from setting the focus and the capture again.
    if (_Focus)
        return;
    _Focus = true;
    _Gui->SetKeyboardFocus(this);
    _Gui->SetMouseCapture(this);
}

void GuiTextInput::LooseFocus() {
    if (!_Focus)
        return;
    _Focus = false;
    // Typing after the focus has gone edits nothing (OnChar tests _Focus as well).
    if (_Gui->GetKeyboardFocus() == this)
        _Gui->SetKeyboardFocus(nullptr);
    if (_OnLooseFocus) {
        const boost::function<void()> call = _OnLooseFocus;  // the call may delete this input
        call();
    }
}

bool GuiTextInput::OnMouseDown(GuiEventRect*, int pButton, int pX, int pY) {
    if (_Active && Contains(pX, pY)) {
        if (pButton == 0)
            TakeFocus();
        return true;
    }
    // Any press outside ends the focus, and the press is left for other elements.
    LooseFocus();
    return false;
}

void GuiTextInput::OnChar(wchar_t pChar) {
    if (!_Focus)
        return;
    // Only the low 16 bits count, so the tests against 8 and 13 see the same code whatever the
    // width of wchar_t.
    const unsigned code = static_cast<unsigned short>(pChar);
    if (code == 8) {
        if (_Text.empty())
            return;
        _Text.erase(_Text.size() - 1);
    } else if (code == 13) {
        LooseFocus();
        return;
    } else {
        // The maximum goes through unsigned: -1 becomes 4294967295, so a negative maximum sets
        // practically no limit, and a maximum of 0 takes no character at all.
        if (_Text.size() >= static_cast<size_t>(static_cast<unsigned>(_MaxLength)))
            return;
        _Text += static_cast<wchar_t>(code);
    }
    // Reached only after a real edit; a rejected character, backspace on an empty text and Return
    // never call _OnChange.
    if (_OnChange) {
        const boost::function<void()> call = _OnChange;
        call();
    }
}

void GuiTextInput::Draw(int pOriginX, int pOriginY) {
    if (!_Active)
        return;
    const RectStyle* style = _Gui->GetRectStyle(_Focus ? _RectStyleFocus : _RectStyle);
    // A style index this Gui does not know draws nothing, not even the frame.
    if (!style)
        return;
    const int64_t a = Wide(pOriginX) + _X, b = Wide(pOriginY) + _Y;
    DrawFrame(_Gui, *style, a, b, _Width, _Height, style->Color);
    if (_Text.empty())
        return;
    float color[4];
    ColorArray(style->CaptionColor, color);
    _Gui->AddText(style->CaptionFont, SaturateInt(a + style->CaptionX), SaturateInt(b + style->CaptionY), color,
                  _Text.c_str());
}

}  // namespace renderer
