#include "gui/GuiText.h"

#include "gui/Gui.h"

namespace renderer {

GuiText::GuiText(Gui* pGui, GuiEventRect* pFather, int pFont, const wchar_t* pText)
    : GuiEventRect(pGui, pFather), _Text(pText ? pText : L""), _Font(pFont), _Color{1, 1, 1, 1} {
    _Type = GuiTypeText;
}

void GuiText::Draw(int pOriginX, int pOriginY) {
    if (_Active && !_Text.empty())
        _Gui->AddText(_Font, pOriginX + _X, pOriginY + _Y, _Color, _Text.c_str());
}

}  // namespace renderer
