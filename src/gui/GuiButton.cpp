/*
 * Routes mouse events to the button and draws it. Each handler hit-tests the point in the father's
 * space. Inside an active button it calls Highlight; outside, it only clears the flag. Draw then
 * picks the highlight or normal style from that flag, so the look follows the last mouse event.
 * Only a left press inside calls _OnPress, and releases never do.
 */
#include "gui/GuiButton.h"

#include "renderer/Font.h"
#include "gui/Gui.h"
#include "gui/GuiFrame.h"
#include "gui/GuiGeometry.h"

namespace renderer {

GuiButton::GuiButton(Gui* pGui, GuiEventRect* pFather, int pButtonStyle, int pButtonStyleHighlight,
                     const wchar_t* pCaption)
    : GuiEventRect(pGui, pFather), _ButtonStyle(pButtonStyle), _ButtonStyleHighlight(pButtonStyleHighlight),
      _Caption(pCaption ? pCaption : L""), _Highlight(false) {
    _Type = GuiTypeButton;
}

void GuiButton::Highlight() {
    // Moves inside the button call this every time; the early return limits SetMouseHover to one
    // call per entry.
    if (_Highlight)
        return;
    _Highlight = true;
    _Gui->SetMouseHover(this);
}

bool GuiButton::OnMouseDown(GuiEventRect*, int pButton, int pX, int pY) {
    if (_Active && Contains(pX, pY)) {
        Highlight();
        // Only button 0 presses; other buttons still highlight the button and return true.
        if (pButton == 0 && _OnPress) {
            // The callback may delete this button (and the function object with it): call a
            // copy, and touch nothing of the button afterwards.
            const boost::function<void()> onPress = _OnPress;
            onPress();
        }
        return true;
    }
    // A press outside, or any press while inactive, drops the highlight and returns false.
    _Highlight = false;
    return false;
}

bool GuiButton::OnMouseUp(GuiEventRect*, int, int pX, int pY) {
    if (_Active && Contains(pX, pY)) {
        Highlight();
        return true;
    }
    _Highlight = false;
    return false;
}

bool GuiButton::OnMouseMove(GuiEventRect*, int pX, int pY, int, int) {
    if (!_Active)
        return false;
    if (Contains(pX, pY)) {
        Highlight();
        return true;
    }
    _Highlight = false;
    return false;
}

void GuiButton::Draw(int pOriginX, int pOriginY) {
    if (!_Active)
        return;
    // If the chosen style is missing, the whole button is skipped, caption included.
    const ButtonStyle* style = _Gui->GetButtonStyle(_Highlight ? _ButtonStyleHighlight : _ButtonStyle);
    if (!style)
        return;
    const int64_t a = Wide(pOriginX) + _X, b = Wide(pOriginY) + _Y;
    DrawFrame(_Gui, *style, a, b, _Width, _Height, style->Color);
    if (_Caption.empty())
        return;
    Font* font = Font::Registry.Get(style->CaptionFont);
    int tw = 0, th = 0;
    // An unknown font leaves tw and th at 0, but AddText below throws for that id.
    if (font)
        font->GetTextSize(&tw, &th, _Caption.c_str());
    float color[4];
    ColorArray(style->CaptionColor, color);
    // For a 100 x 30 button at a = 50 with a 40 x 10 caption, the caption goes to x = 50 + 30 =
    // 80, y = b + 10.
    const int x = SaturateInt(a + (Wide(_Width) - tw) / 2), y = SaturateInt(b + (Wide(_Height) - th) / 2);
    _Gui->AddText(style->CaptionFont, x, y, color, _Caption.c_str());
}

}  // namespace renderer
