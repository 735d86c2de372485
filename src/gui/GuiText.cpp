/*
 * Draws the text at its own position plus the given origin, in its font and colour, and draws
 * nothing while inactive or empty; a null text becomes empty.
 */
#include "gui/GuiText.h"

#include "gui/Gui.h"
#include "gui/GuiGeometry.h"

namespace renderer {

GuiText::GuiText(Gui* pGui, GuiEventRect* pFather, int pFont, const wchar_t* pText)
    : GuiEventRect(pGui, pFather), _Text(pText ? pText : L""), _Font(pFont), _Color{1, 1, 1, 1} {
    _Type = GuiTypeText;
}

void GuiText::Draw(int pOriginX, int pOriginY) {
    if (_Active && !_Text.empty())
        _Gui->AddText(_Font, SaturateInt(Wide(pOriginX) + _X), SaturateInt(Wide(pOriginY) + _Y), _Color, _Text.c_str());
}

}  // namespace renderer
