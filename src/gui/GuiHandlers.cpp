// Handlers of the messages by which scripts build and drive the GUI. Each one runs in the
// sender's thread, makes every check before it changes anything, and throws NyException
// with its own name as where-text; an out pointer is written only on success.
#include <string>

#include "core/Messages.h"
#include "core/NyException.h"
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

template <typename Payload>
Payload& Get(msgr::MessagePtr* pMsg) {
    return *static_cast<Payload*>(pMsg->get());
}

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

void Gui::DoGuiGetFont(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiGetFont>(pMsg);
    const int id = Font::GetFont(m._Name.c_str())->_Id;
    *m._Id = id;
}

void Gui::GuiDeleteElement(msgr::MessagePtr* pMsg) {
    const char* const name = "GuiDeleteElement";
    // An internal part (a slider's thumb, a list's row) is refused: its owner still needs it.
    GuiEventRect* element = UserElement(Get<msgr::MsgGuiDeleteElement>(pMsg)._Element, name);
    delete element;
}

void Gui::DoGuiCreateWindow(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiCreateWindow>(pMsg);
    GuiEventRect* father = Father(m._Parent, "DoGuiCreateWindow");
    *m._Id = CreateWindow(father, m._X, m._Y, m._Width, m._Height, m._Flag, m._Style, m._Caption.c_str())->_Id;
}

void Gui::DoGuiCreateButton(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiCreateButton>(pMsg);
    GuiEventRect* father = Father(m._Parent, "DoGuiCreateButton");
    *m._Id = CreateButton(father, m._X, m._Y, m._Width, m._Height, m._Style, m._Style2, m._Caption.c_str())->_Id;
}

void Gui::DoGuiCreateText(msgr::MessagePtr* pMsg) {
    const char* const name = "DoGuiCreateText";
    auto& m = Get<msgr::MsgGuiCreateText>(pMsg);
    GuiEventRect* father = Father(m._Parent, name);
    if (!Font::Registry.Get(m._Font))
        throw NyException(GuiTexts::InvalidFontId, Where(name));
    *m._Id = CreateText(father, m._X, m._Y, m._Font, m._Text.c_str())->_Id;
}

void Gui::DoGuiCreateTextInput(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiCreateTextInput>(pMsg);
    GuiEventRect* father = Father(m._Parent, "DoGuiCreateTextInput");
    *m._Id = CreateTextInput(father, m._X, m._Y, m._Width, m._Height, m._Style, m._Style2, m._MaxLength,
                             m._Text.c_str())
                 ->_Id;
}

void Gui::DoGuiCreateSliderVertical(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiCreateSliderVertical>(pMsg);
    GuiEventRect* father = Father(m._Parent, "DoGuiCreateSliderVertical");
    *m._Id = CreateSliderVertical(father, m._X, m._Y, m._Length, m._Min, m._Max, m._Style, m._ThumbStyle,
                                  m._ThumbStyle2, m._Caption.c_str())
                 ->_Id;
}

void Gui::DoGuiElementSetActive(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiElementSetActive>(pMsg);
    UserElement(m._Element, "DoGuiElementSetActive")->_Active = m._Active;
}

void Gui::DoGuiElementSetRect(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiElementSetRect>(pMsg);
    GuiEventRect* e = UserElement(m._Element, "DoGuiElementSetRect");
    e->_X = m._X;
    e->_Y = m._Y;
    e->_Width = m._Width;
    e->_Height = m._Height;
}

void Gui::DoGuiElementSetPosition(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiElementSetPosition>(pMsg);
    GuiEventRect* e = UserElement(m._Element, "DoGuiElementSetPosition");
    e->_X = m._X;
    e->_Y = m._Y;
}

void Gui::DoGuiElementGetX(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiElementGetX>(pMsg);
    *m._X = UserElement(m._Element, "DoGuiElementGetX")->_X;
}

void Gui::DoGuiElementGetY(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiElementGetY>(pMsg);
    *m._Y = UserElement(m._Element, "DoGuiElementGetY")->_Y;
}

void Gui::DoGuiElementGetWidth(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiElementGetWidth>(pMsg);
    *m._Width = UserElement(m._Element, "DoGuiElementGetWidth")->_Width;
}

void Gui::DoGuiElementGetHeight(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiElementGetHeight>(pMsg);
    *m._Height = UserElement(m._Element, "DoGuiElementGetHeight")->_Height;
}

void Gui::DoGuiElementToForeground(msgr::MessagePtr* pMsg) {
    BringToForeground(Element(Get<msgr::MsgGuiElementToForeground>(pMsg)._Element, "DoGuiElementToForeground"));
}

void Gui::DoGuiWindowSetCaption(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiWindowSetCaption>(pMsg);
    Window(m._Element, "DoGuiWindowSetCaption")->_Caption = m._Caption;
}

void Gui::DoGuiButtonSetOnPress(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiButtonSetOnPress>(pMsg);
    Button(m._Element, "DoGuiButtonSetOnPress")->_OnPress = m._Callback;
}

void Gui::DoGuiButtonSetCaption(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiButtonSetCaption>(pMsg);
    Button(m._Element, "DoGuiButtonSetCaption")->_Caption = m._Caption;
}

void Gui::DoGuiTextSetColor(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiTextSetColor>(pMsg);
    GuiText* text = Text(m._Element, "DoGuiTextSetColor");
    text->_Color[0] = m._Color.x;
    text->_Color[1] = m._Color.y;
    text->_Color[2] = m._Color.z;
    text->_Color[3] = m._Color.w;
}

void Gui::DoGuiTextSetCaption(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiTextSetCaption>(pMsg);
    Text(m._Element, "DoGuiTextSetCaption")->_Text = m._Text;
}

void Gui::DoGuiTextInputSetOnChange(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiTextInputSetOnChange>(pMsg);
    TextInput(m._Element, "DoGuiTextInputSetOnChange")->_OnChange = m._Callback;
}

void Gui::DoGuiTextInputSetOnLooseFocus(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiTextInputSetOnLooseFocus>(pMsg);
    TextInput(m._Element, "DoGuiTextInputSetOnLooseFocus")->_OnLooseFocus = m._Callback;
}

void Gui::DoGuiTextInputSetCaption(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiTextInputSetCaption>(pMsg);
    TextInput(m._Element, "DoGuiTextInputSetCaption")->_Text = m._Text;
}

void Gui::DoGuiTextInputGetCaption(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiTextInputGetCaption>(pMsg);
    *m._Text = TextInput(m._Element, "DoGuiTextInputGetCaption")->_Text;
}

void Gui::DoGuiSliderVerticalSetOnChange(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiSliderVerticalSetOnChange>(pMsg);
    Slider(m._Element, "DoGuiSliderVerticalSetOnChange")->_OnChange = m._Callback;
}

void Gui::DoGuiSliderVerticalSetValue(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiSliderVerticalSetValue>(pMsg);
    Slider(m._Element, "DoGuiSliderVerticalSetValue")->SetValue(m._Value);
}

void Gui::DoGuiSliderVerticalGetValue(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiSliderVerticalGetValue>(pMsg);
    *m._Value = Slider(m._Element, "DoGuiSliderVerticalGetValue")->_Value;
}

void Gui::DoGuiSliderVerticalSetMinMax(msgr::MessagePtr* pMsg) {
    auto& m = Get<msgr::MsgGuiSliderVerticalSetMinMax>(pMsg);
    GuiSliderVertical* slider = Slider(m._Element, "DoGuiSliderVerticalSetMinMax");
    slider->_Min = m._Min;
    slider->_Max = m._Max;
}

}  // namespace renderer
