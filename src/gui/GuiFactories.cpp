// The Gui's element factories: construct, place, check the styles, link.
#include <memory>
#include <string>

#include "core/NyException.h"
#include "gui/Gui.h"
#include "gui/GuiButton.h"
#include "gui/GuiElementTexts.h"
#include "gui/GuiSelect.h"
#include "gui/GuiSliderVertical.h"
#include "gui/GuiText.h"
#include "gui/GuiTextInput.h"
#include "gui/GuiTextureViewer.h"
#include "gui/GuiWindow.h"
#include "renderer/resources/XmlShader.h"

namespace renderer {

namespace {

// Writes a style number or count in decimal; size_t counts are cast to long long first.
std::string Num(long long pValue) { return std::to_string(pValue); }

// "<start><a>' oder '<b>' nicht vorhanden. Nur <count><end>"
std::string TwoStyleText(const char* pStart, int pA, int pB, size_t pCount, const char* pEnd) {
    // pCount is the number of styles of that kind, so styles 3 and 7 with two defined read start,
    // 3, separator, 7, separator, 2, end.
    return std::string(pStart) + Num(pA) + GuiElementTexts::StyleOr + Num(pB) + GuiElementTexts::StyleOnly +
           Num(static_cast<long long>(pCount)) + pEnd;
}

// Stores the values as given with no clamping; the sums are widened where they are used.
void Place(GuiEventRect* pElement, int pX, int pY, int pWidth, int pHeight) {
    pElement->_X = pX;
    pElement->_Y = pY;
    pElement->_Width = pWidth;
    pElement->_Height = pHeight;
}

}  // namespace

// A null father makes the element top-level. After this call the factory lets go, and a father's
// destructor deletes its children.
void Gui::Link(GuiEventRect* pFather, GuiEventRect* pElement) {
    if (pFather)
        pFather->AddChild(pElement);
    else
        AddTopLevel(pElement);
}

GuiWindow* Gui::CreateWindow(GuiEventRect* pFather, int pX, int pY, int pWidth, int pHeight, bool pFlag,
                             int pWindowStyle, const wchar_t* pCaption) {
    // Until it is linked the element belongs to the factory: a refusal deletes it, which
    // gives its id back.
    std::unique_ptr<GuiWindow> window(new GuiWindow(this, pFather, pFlag, pWindowStyle, pCaption));
    Place(window.get(), pX, pY, pWidth, pHeight);
    // A null style refuses the window. The message gives the number asked for and how many window
    // styles exist.
    if (!GetWindowStyle(pWindowStyle))
        throw NyException(std::string(GuiElementTexts::WindowStyleA) + Num(pWindowStyle) + GuiElementTexts::StyleOnly +
                              Num(static_cast<long long>(_Styles.windows.size())) + GuiElementTexts::StylesEnd,
                          GuiElementTexts::WhereCreateWindow);
    Link(pFather, window.get());
    // Released only after Link: from here the father or the Gui's top-level list holds the window.
    return window.release();
}

GuiButton* Gui::CreateButton(GuiEventRect* pFather, int pX, int pY, int pWidth, int pHeight, int pButtonStyle,
                             int pButtonStyleHighlight, const wchar_t* pCaption) {
    std::unique_ptr<GuiButton> button(new GuiButton(this, pFather, pButtonStyle, pButtonStyleHighlight, pCaption));
    Place(button.get(), pX, pY, pWidth, pHeight);
    // Both styles must exist, because Draw looks up one or the other depending on the highlight
    // flag.
    if (!GetButtonStyle(pButtonStyle) || !GetButtonStyle(pButtonStyleHighlight))
        throw NyException(TwoStyleText(GuiElementTexts::ButtonStyleA, pButtonStyle, pButtonStyleHighlight,
                                       _Styles.buttons.size(), GuiElementTexts::StylesEnd),
                          GuiElementTexts::WhereCreateButton);
    Link(pFather, button.get());
    return button.release();
}

GuiText* Gui::CreateText(GuiEventRect* pFather, int pX, int pY, int pFont, const wchar_t* pText) {
    // Only the position is set here, and nothing is checked before linking, so this factory cannot
    // refuse.
    GuiText* text = new GuiText(this, pFather, pFont, pText);
    text->_X = pX;
    text->_Y = pY;
    Link(pFather, text);
    return text;
}

GuiTextInput* Gui::CreateTextInput(GuiEventRect* pFather, int pX, int pY, int pWidth, int pHeight, int pRectStyle,
                                   int pRectStyleFocus, int pMaxLength, const wchar_t* pText) {
    std::unique_ptr<GuiTextInput> input(
        new GuiTextInput(this, pFather, pRectStyle, pRectStyleFocus, pMaxLength, pText));
    Place(input.get(), pX, pY, pWidth, pHeight);
    // The normal and the focus rect styles are checked together, and a failure of either reports
    // both numbers.
    if (!GetRectStyle(pRectStyle) || !GetRectStyle(pRectStyleFocus))
        throw NyException(
            TwoStyleText(GuiElementTexts::RectStyleA, pRectStyle, pRectStyleFocus, _Styles.rects.size(), GuiElementTexts::StylesEnd),
            GuiElementTexts::WhereCreateTextInput);
    Link(pFather, input.get());
    return input.release();
}

GuiSliderVertical* Gui::CreateSliderVertical(GuiEventRect* pFather, int pX, int pY, int pLength, float pMin,
                                             float pMax, int pSliderStyle, int pThumbStyle, int pThumbStyleHover,
                                             const wchar_t* pCaption) {
    // These checks run before construction, so a refusal allocates nothing and takes no registry
    // id.
    if (!GetElementStyle(pThumbStyle) || !GetElementStyle(pThumbStyleHover))
        throw NyException(TwoStyleText(GuiElementTexts::ElementStyleA, pThumbStyle, pThumbStyleHover, _Styles.elements.size(),
                                       GuiElementTexts::StylesEndNoBlank),
                          GuiElementTexts::WhereCreateSliderVertical);
    // Thumb styles are checked first, so when both checks would fail only the thumb message is
    // thrown.
    if (!GetSliderStyle(pSliderStyle))
        throw NyException(std::string(GuiElementTexts::SliderStyleA) + Num(pSliderStyle) + GuiElementTexts::StyleOnly +
                              Num(static_cast<long long>(_Styles.sliders.size())) + GuiElementTexts::StylesEnd,
                          GuiElementTexts::WhereCreateSliderVertical);
    GuiSliderVertical* slider = new GuiSliderVertical(this, pFather, pLength, pMin, pMax, pSliderStyle, pThumbStyle,
                                                      pThumbStyleHover, pCaption ? pCaption : L"");
    slider->_X = pX;
    slider->_Y = pY;
    Link(pFather, slider);
    return slider;
}

GuiSelect* Gui::CreateSelect(GuiEventRect* pFather, int pX, int pY, const GuiSelectSetup* pSetup) {
    using namespace GuiElementTexts;
    // pSetup must not be null: it is dereferenced before any check, and the same pointer is then
    // passed to the GuiSelect constructor.
    const GuiSelectSetup& s = *pSetup;
    // The checks run in order: up button, down button, select rect, element rects. The first
    // failure throws, and all of them run before construction.
    if (!GetElementStyle(s.UpButtonStyle) || !GetElementStyle(s.UpButtonStyleHover))
        throw NyException(SelectUpA + Num(s.UpButtonStyle) + StyleOr + Num(s.UpButtonStyleHover) + SelectNotDefined,
                          WhereCreateSelect);
    if (!GetElementStyle(s.DownButtonStyle) || !GetElementStyle(s.DownButtonStyleHover))
        throw NyException(SelectDownA + Num(s.DownButtonStyle) + StyleOr + Num(s.DownButtonStyleHover) +
                              SelectNotDefined,
                          WhereCreateSelect);
    if (!GetRectStyle(s.SelectRectStyle))
        throw NyException(SelectStyleA + Num(s.SelectRectStyle) + SelectNotDefined, WhereCreateSelect);
    // All three element rect styles are checked at once, and the message lists the three numbers
    // asked for.
    if (!GetRectStyle(s.ElementRectStyle) || !GetRectStyle(s.ElementRectStyleHover) ||
        !GetRectStyle(s.ElementRectStyleSelected))
        throw NyException(SelectElementA + Num(s.ElementRectStyle) + SelectComma + Num(s.ElementRectStyleHover) +
                              StyleOr + Num(s.ElementRectStyleSelected) + SelectNotDefined,
                          WhereCreateSelect);
    GuiSelect* list = new GuiSelect(this, pFather, pSetup);
    list->_X = pX;
    list->_Y = pY;
    Link(pFather, list);
    return list;
}

GuiTextureViewer* Gui::CreateTextureViewer(GuiEventRect* pFather, int pX, int pY, int pWidth, int pHeight,
                                           Texture2D* pTexture) {
    GuiTextureViewer* viewer = new GuiTextureViewer(this, pFather, pTexture);
    // Without a texture debugger shader, the viewer gets a null shader.
    viewer->_Shader = _TextureDebuggerShader ? _TextureDebuggerShader->_Shader : nullptr;
    // Nothing is checked: the size and texture pointer are taken as given.
    Place(viewer, pX, pY, pWidth, pHeight);
    Link(pFather, viewer);
    return viewer;
}

GuiColorView* Gui::CreateColorView(GuiEventRect* pFather, int pX, int pY, int pElementStyle) {
    // Checked before construction, as in the slider and select factories, so a refusal allocates
    // nothing.
    if (!GetElementStyle(pElementStyle))
        throw NyException(std::string(GuiElementTexts::ElementStyleA) + Num(pElementStyle) + GuiElementTexts::StyleOnly +
                              Num(static_cast<long long>(_Styles.elements.size())) + GuiElementTexts::StylesEnd,
                          GuiElementTexts::WhereCreateColorView);
    GuiColorView* view = new GuiColorView(this, pFather, pElementStyle);
    view->_X = pX;
    view->_Y = pY;
    Link(pFather, view);
    return view;
}

}  // namespace renderer
