#pragma once
// A static text in a font and colour; its width and height stay 0.
#include <string>

#include "gui/GuiEventRect.h"

namespace renderer {

class GuiText : public GuiEventRect {
public:
    GuiText(Gui* pGui, GuiEventRect* pFather, int pFont, const wchar_t* pText);

    void Draw(int pOriginX, int pOriginY) override;

    std::wstring _Text;
    int _Font;
    float _Color[4];
};

}  // namespace renderer
