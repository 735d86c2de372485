// Handlers of the messages by which scripts build and drive the GUI. Each one runs in the
// sender's thread, makes every check before it changes anything, and throws NyException
// with its own name as where-text; an out pointer is written only on success.
#include <string>

#include "core/NyException.h"
#include "core/messages/GuiMessages.h"
#include "renderer/Font.h"
#include "gui/Gui.h"
#include "gui/GuiButton.h"
#include "gui/GuiElementTexts.h"
#include "gui/GuiTexts.h"
#include "gui/GuiEventRect.h"
#include "gui/GuiSliderVertical.h"
#include "gui/GuiText.h"
#include "gui/GuiTextInput.h"
#include "gui/GuiWindow.h"

namespace renderer {

namespace {

std::string Where(const char* pHandler) { return std::string("renderer::Gui::") + pHandler; }

GuiEventRect* Element(int pId, const char* pHandler) {
    GuiEventRect* element = GuiEventRect::Registry.Get(pId);
    if (!element)
        throw NyException(GuiElementTexts::InvalidElementId, Where(pHandler));
    return element;
}

// -1: no father; anything else must name an element.
GuiEventRect* Father(int pId, const char* pHandler) {
    if (pId == -1)
        return nullptr;
    GuiEventRect* father = GuiEventRect::Registry.Get(pId);
    if (!father)
        throw NyException(GuiElementTexts::InvalidFatherId, Where(pHandler));
    return father;
}

// For the general element messages: internal parts belong to their composite element.
GuiEventRect* UserElement(int pId, const char* pHandler) {
    GuiEventRect* element = Element(pId, pHandler);
    if (element->_Type == GuiTypeInternal)
        throw NyException(GuiElementTexts::NotChangeable, Where(pHandler));
    return element;
}

template <typename T>
T* Kind(int pId, int pType, const char* pText, const char* pHandler) {
    GuiEventRect* element = Element(pId, pHandler);
    if (element->_Type != pType)
        throw NyException(pText, Where(pHandler));
    return static_cast<T*>(element);
}

GuiWindow* Window(int pId, const char* pHandler) {
    return Kind<GuiWindow>(pId, GuiTypeWindow, GuiElementTexts::NotWindow, pHandler);
}
GuiButton* Button(int pId, const char* pHandler) {
    return Kind<GuiButton>(pId, GuiTypeButton, GuiElementTexts::NotButton, pHandler);
}
GuiText* Text(int pId, const char* pHandler) { return Kind<GuiText>(pId, GuiTypeText, GuiElementTexts::NotText, pHandler); }
GuiTextInput* TextInput(int pId, const char* pHandler) {
    return Kind<GuiTextInput>(pId, GuiTypeTextInput, GuiElementTexts::NotTextInput, pHandler);
}
GuiSliderVertical* Slider(int pId, const char* pHandler) {
    return Kind<GuiSliderVertical>(pId, GuiTypeSliderVertical, GuiElementTexts::NotSlider, pHandler);
}

}  // namespace

void Gui::DoGuiGetFont(msgr::MsgGuiGetFont& pMsg) {
    const int id = Font::GetFont(pMsg._Name)->_Id;  // the whole name
    *pMsg._Id = id;
}

void Gui::GuiDeleteElement(msgr::MsgGuiDeleteElement& pMsg) {
    const char* const name = "GuiDeleteElement";
    // An internal part (a slider's thumb, a list's row) is refused: its owner still needs it.
    GuiEventRect* element = UserElement(pMsg._Element, name);
    delete element;
}

void Gui::DoGuiCreateWindow(msgr::MsgGuiCreateWindow& pMsg) {
    GuiEventRect* father = Father(pMsg._Parent, "DoGuiCreateWindow");
    GuiWindow* window = CreateWindow(father, pMsg._X, pMsg._Y, pMsg._Width, pMsg._Height, pMsg._Flag, pMsg._Style, pMsg._Caption.c_str());
    window->_Caption = pMsg._Caption;  // kept whole, as WindowSetCaption keeps it
    *pMsg._Id = window->_Id;
}

void Gui::DoGuiCreateButton(msgr::MsgGuiCreateButton& pMsg) {
    GuiEventRect* father = Father(pMsg._Parent, "DoGuiCreateButton");
    GuiButton* button = CreateButton(father, pMsg._X, pMsg._Y, pMsg._Width, pMsg._Height, pMsg._Style, pMsg._Style2, pMsg._Caption.c_str());
    button->_Caption = pMsg._Caption;  // kept whole, as ButtonSetCaption keeps it
    *pMsg._Id = button->_Id;
}

void Gui::DoGuiCreateText(msgr::MsgGuiCreateText& pMsg) {
    const char* const name = "DoGuiCreateText";
    GuiEventRect* father = Father(pMsg._Parent, name);
    if (!Font::Registry.Get(pMsg._Font))
        throw NyException(GuiTexts::InvalidFontId, Where(name));
    GuiText* text = CreateText(father, pMsg._X, pMsg._Y, pMsg._Font, pMsg._Text.c_str());
    text->_Text = pMsg._Text;  // kept whole, as TextSetCaption keeps it
    *pMsg._Id = text->_Id;
}

void Gui::DoGuiCreateTextInput(msgr::MsgGuiCreateTextInput& pMsg) {
    GuiEventRect* father = Father(pMsg._Parent, "DoGuiCreateTextInput");
    GuiTextInput* input = CreateTextInput(father, pMsg._X, pMsg._Y, pMsg._Width, pMsg._Height, pMsg._Style, pMsg._Style2,
                                          pMsg._MaxLength, pMsg._Text.c_str());
    input->_Text = pMsg._Text;  // kept whole, as TextInputSetCaption keeps it
    *pMsg._Id = input->_Id;
}

void Gui::DoGuiCreateSliderVertical(msgr::MsgGuiCreateSliderVertical& pMsg) {
    GuiEventRect* father = Father(pMsg._Parent, "DoGuiCreateSliderVertical");
    GuiSliderVertical* slider = CreateSliderVertical(father, pMsg._X, pMsg._Y, pMsg._Length, pMsg._Min, pMsg._Max, pMsg._Style,
                                                     pMsg._ThumbStyle, pMsg._ThumbStyle2, pMsg._Caption.c_str());
    slider->_Caption = pMsg._Caption;  // kept whole (it is drawn, and measured, up to a zero character)
    *pMsg._Id = slider->_Id;
}

void Gui::DoGuiElementSetActive(msgr::MsgGuiElementSetActive& pMsg) {
    UserElement(pMsg._Element, "DoGuiElementSetActive")->_Active = pMsg._Active;
}

void Gui::DoGuiElementSetRect(msgr::MsgGuiElementSetRect& pMsg) {
    GuiEventRect* e = UserElement(pMsg._Element, "DoGuiElementSetRect");
    e->_X = pMsg._X;
    e->_Y = pMsg._Y;
    e->_Width = pMsg._Width;
    e->_Height = pMsg._Height;
}

void Gui::DoGuiElementSetPosition(msgr::MsgGuiElementSetPosition& pMsg) {
    GuiEventRect* e = UserElement(pMsg._Element, "DoGuiElementSetPosition");
    e->_X = pMsg._X;
    e->_Y = pMsg._Y;
}

void Gui::DoGuiElementGetX(msgr::MsgGuiElementGetX& pMsg) {
    *pMsg._X = UserElement(pMsg._Element, "DoGuiElementGetX")->_X;
}

void Gui::DoGuiElementGetY(msgr::MsgGuiElementGetY& pMsg) {
    *pMsg._Y = UserElement(pMsg._Element, "DoGuiElementGetY")->_Y;
}

void Gui::DoGuiElementGetWidth(msgr::MsgGuiElementGetWidth& pMsg) {
    *pMsg._Width = UserElement(pMsg._Element, "DoGuiElementGetWidth")->_Width;
}

void Gui::DoGuiElementGetHeight(msgr::MsgGuiElementGetHeight& pMsg) {
    *pMsg._Height = UserElement(pMsg._Element, "DoGuiElementGetHeight")->_Height;
}

void Gui::DoGuiElementToForeground(msgr::MsgGuiElementToForeground& pMsg) {
    BringToForeground(Element(pMsg._Element, "DoGuiElementToForeground"));
}

void Gui::DoGuiWindowSetCaption(msgr::MsgGuiWindowSetCaption& pMsg) {
    Window(pMsg._Element, "DoGuiWindowSetCaption")->_Caption = pMsg._Caption;
}

void Gui::DoGuiButtonSetOnPress(msgr::MsgGuiButtonSetOnPress& pMsg) {
    Button(pMsg._Element, "DoGuiButtonSetOnPress")->_OnPress = pMsg._Callback;
}

void Gui::DoGuiButtonSetCaption(msgr::MsgGuiButtonSetCaption& pMsg) {
    Button(pMsg._Element, "DoGuiButtonSetCaption")->_Caption = pMsg._Caption;
}

void Gui::DoGuiTextSetColor(msgr::MsgGuiTextSetColor& pMsg) {
    GuiText* text = Text(pMsg._Element, "DoGuiTextSetColor");
    text->_Color[0] = pMsg._Color.x;
    text->_Color[1] = pMsg._Color.y;
    text->_Color[2] = pMsg._Color.z;
    text->_Color[3] = pMsg._Color.w;
}

void Gui::DoGuiTextSetCaption(msgr::MsgGuiTextSetCaption& pMsg) {
    Text(pMsg._Element, "DoGuiTextSetCaption")->_Text = pMsg._Text;
}

void Gui::DoGuiTextInputSetOnChange(msgr::MsgGuiTextInputSetOnChange& pMsg) {
    TextInput(pMsg._Element, "DoGuiTextInputSetOnChange")->_OnChange = pMsg._Callback;
}

void Gui::DoGuiTextInputSetOnLooseFocus(msgr::MsgGuiTextInputSetOnLooseFocus& pMsg) {
    TextInput(pMsg._Element, "DoGuiTextInputSetOnLooseFocus")->_OnLooseFocus = pMsg._Callback;
}

void Gui::DoGuiTextInputSetCaption(msgr::MsgGuiTextInputSetCaption& pMsg) {
    TextInput(pMsg._Element, "DoGuiTextInputSetCaption")->_Text = pMsg._Text;
}

void Gui::DoGuiTextInputGetCaption(msgr::MsgGuiTextInputGetCaption& pMsg) {
    *pMsg._Text = TextInput(pMsg._Element, "DoGuiTextInputGetCaption")->_Text;
}

void Gui::DoGuiSliderVerticalSetOnChange(msgr::MsgGuiSliderVerticalSetOnChange& pMsg) {
    Slider(pMsg._Element, "DoGuiSliderVerticalSetOnChange")->_OnChange = pMsg._Callback;
}

void Gui::DoGuiSliderVerticalSetValue(msgr::MsgGuiSliderVerticalSetValue& pMsg) {
    Slider(pMsg._Element, "DoGuiSliderVerticalSetValue")->SetValue(pMsg._Value);
}

void Gui::DoGuiSliderVerticalGetValue(msgr::MsgGuiSliderVerticalGetValue& pMsg) {
    *pMsg._Value = Slider(pMsg._Element, "DoGuiSliderVerticalGetValue")->_Value;
}

void Gui::DoGuiSliderVerticalSetMinMax(msgr::MsgGuiSliderVerticalSetMinMax& pMsg) {
    GuiSliderVertical* slider = Slider(pMsg._Element, "DoGuiSliderVerticalSetMinMax");
    slider->_Min = pMsg._Min;
    slider->_Max = pMsg._Max;
}

}  // namespace renderer
