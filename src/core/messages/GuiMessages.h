#pragma once
// Payloads of the GUI messages. Element ids come from the GUI's element registry; a parent
// id of -1 makes a top-level element. Style numbers index the style lists of the GUI style
// file. Visible texts are wide strings. Callbacks are owned by the payload; the handler
// copies them into the element.
#include <string>

#include <boost/function.hpp>

#include "core/Math.h"
#include "core/Message.h"

namespace msgr {

// ---- Set-up and whole-GUI ----

// "GuiInit": the render slice the GUI draws into.
class MsgGuiInit : public Message {
public:
    int _RenderSlice = 0;
};
NY_MESSAGE(MsgGuiInit, "GuiInit");

// "GuiSetActive": shows the GUI and takes the input focus, or hides it and gives it back.
class MsgGuiSetActive : public Message {
public:
    bool _Active = false;
};
NY_MESSAGE(MsgGuiSetActive, "GuiSetActive");

// "GuiGetFont": out, the id of a font by name.
class MsgGuiGetFont : public Message {
public:
    int* _Id = nullptr;
    std::string _Name;
};
NY_MESSAGE(MsgGuiGetFont, "GuiGetFont");

// "GuiAddCharsToFonts": characters to add to every font's glyph texture.
class MsgGuiAddCharsToFonts : public Message {
public:
    std::wstring _Chars;
};
NY_MESSAGE(MsgGuiAddCharsToFonts, "GuiAddCharsToFonts");

// "GuiDeleteElement".
class MsgGuiDeleteElement : public Message {
public:
    int _Element = -1;
};
NY_MESSAGE(MsgGuiDeleteElement, "GuiDeleteElement");

// ---- Element creation: each starts with the out field for the new id and the parent ----

// "GuiCreateWindow".
class MsgGuiCreateWindow : public Message {
public:
    int* _Id = nullptr;
    int _Parent = -1;
    int _X = 0;
    int _Y = 0;
    int _Width = 0;
    int _Height = 0;
    bool _Flag = false;  // carried for the GUI's window (script argument 6)
    int _Style = 0;
    std::wstring _Caption;
};
NY_MESSAGE(MsgGuiCreateWindow, "GuiCreateWindow");

// "GuiCreateButton".
class MsgGuiCreateButton : public Message {
public:
    int* _Id = nullptr;
    int _Parent = -1;
    int _X = 0;
    int _Y = 0;
    int _Width = 0;
    int _Height = 0;
    int _Style = 0;
    int _Style2 = 0;
    std::wstring _Caption;
};
NY_MESSAGE(MsgGuiCreateButton, "GuiCreateButton");

// "GuiCreateText".
class MsgGuiCreateText : public Message {
public:
    int* _Id = nullptr;
    int _Parent = -1;
    int _X = 0;
    int _Y = 0;
    int _Font = -1;
    std::wstring _Text;
};
NY_MESSAGE(MsgGuiCreateText, "GuiCreateText");

// "GuiCreateTextInput".
class MsgGuiCreateTextInput : public Message {
public:
    int* _Id = nullptr;
    int _Parent = -1;
    int _X = 0;
    int _Y = 0;
    int _Width = 0;
    int _Height = 0;
    int _Style = 0;
    int _Style2 = 0;
    int _MaxLength = 0;
    std::wstring _Text;
};
NY_MESSAGE(MsgGuiCreateTextInput, "GuiCreateTextInput");

// "GuiCreateSliderVertical".
class MsgGuiCreateSliderVertical : public Message {
public:
    int* _Id = nullptr;
    int _Parent = -1;
    int _X = 0;
    int _Y = 0;
    int _Length = 0;
    float _Min = 0.0f;
    float _Max = 0.0f;
    int _Style = 0;
    int _ThumbStyle = 0;
    int _ThumbStyle2 = 0;
    std::wstring _Caption;
};
NY_MESSAGE(MsgGuiCreateSliderVertical, "GuiCreateSliderVertical");

// ---- Element properties ----

// "GuiElementSetActive".
class MsgGuiElementSetActive : public Message {
public:
    int _Element = -1;
    bool _Active = false;
};
NY_MESSAGE(MsgGuiElementSetActive, "GuiElementSetActive");

// "GuiElementSetRect".
class MsgGuiElementSetRect : public Message {
public:
    int _Element = -1;
    int _X = 0;
    int _Y = 0;
    int _Width = 0;
    int _Height = 0;
};
NY_MESSAGE(MsgGuiElementSetRect, "GuiElementSetRect");

// "GuiElementSetPosition".
class MsgGuiElementSetPosition : public Message {
public:
    int _Element = -1;
    int _X = 0;
    int _Y = 0;
};
NY_MESSAGE(MsgGuiElementSetPosition, "GuiElementSetPosition");

// "GuiElementGetX": out, x.
class MsgGuiElementGetX : public Message {
public:
    int _Element = -1;
    int* _X = nullptr;
};
NY_MESSAGE(MsgGuiElementGetX, "GuiElementGetX");

// "GuiElementGetY": out, y.
class MsgGuiElementGetY : public Message {
public:
    int _Element = -1;
    int* _Y = nullptr;
};
NY_MESSAGE(MsgGuiElementGetY, "GuiElementGetY");

// "GuiElementGetWidth": out, width.
class MsgGuiElementGetWidth : public Message {
public:
    int _Element = -1;
    int* _Width = nullptr;
};
NY_MESSAGE(MsgGuiElementGetWidth, "GuiElementGetWidth");

// "GuiElementGetHeight": out, height.
class MsgGuiElementGetHeight : public Message {
public:
    int _Element = -1;
    int* _Height = nullptr;
};
NY_MESSAGE(MsgGuiElementGetHeight, "GuiElementGetHeight");

// "GuiElementToForeground".
class MsgGuiElementToForeground : public Message {
public:
    int _Element = -1;
};
NY_MESSAGE(MsgGuiElementToForeground, "GuiElementToForeground");

// "GuiWindowSetCaption".
class MsgGuiWindowSetCaption : public Message {
public:
    int _Element = -1;
    std::wstring _Caption;
};
NY_MESSAGE(MsgGuiWindowSetCaption, "GuiWindowSetCaption");

// "GuiButtonSetOnPress": run when the button is pressed.
class MsgGuiButtonSetOnPress : public Message {
public:
    int _Element = -1;
    boost::function<void()> _Callback;
};
NY_MESSAGE(MsgGuiButtonSetOnPress, "GuiButtonSetOnPress");

// "GuiButtonSetCaption".
class MsgGuiButtonSetCaption : public Message {
public:
    int _Element = -1;
    std::wstring _Caption;
};
NY_MESSAGE(MsgGuiButtonSetCaption, "GuiButtonSetCaption");

// "GuiTextSetColor": red, green, blue, alpha in x, y, z, w.
class MsgGuiTextSetColor : public Message {
public:
    int _Element = -1;
    Vec4 _Color;
};
NY_MESSAGE(MsgGuiTextSetColor, "GuiTextSetColor");

// "GuiTextSetCaption".
class MsgGuiTextSetCaption : public Message {
public:
    int _Element = -1;
    std::wstring _Text;
};
NY_MESSAGE(MsgGuiTextSetCaption, "GuiTextSetCaption");

// "GuiTextInputSetOnChange": run when the text changes.
class MsgGuiTextInputSetOnChange : public Message {
public:
    int _Element = -1;
    boost::function<void()> _Callback;
};
NY_MESSAGE(MsgGuiTextInputSetOnChange, "GuiTextInputSetOnChange");

// "GuiTextInputSetOnLooseFocus": run when the input loses the focus.
class MsgGuiTextInputSetOnLooseFocus : public Message {
public:
    int _Element = -1;
    boost::function<void()> _Callback;
};
NY_MESSAGE(MsgGuiTextInputSetOnLooseFocus, "GuiTextInputSetOnLooseFocus");

// "GuiTextInputSetCaption".
class MsgGuiTextInputSetCaption : public Message {
public:
    int _Element = -1;
    std::wstring _Text;
};
NY_MESSAGE(MsgGuiTextInputSetCaption, "GuiTextInputSetCaption");

// "GuiTextInputGetCaption": out, the current text.
class MsgGuiTextInputGetCaption : public Message {
public:
    int _Element = -1;
    std::wstring* _Text = nullptr;
};
NY_MESSAGE(MsgGuiTextInputGetCaption, "GuiTextInputGetCaption");

// "GuiSliderVerticalSetOnChange": run when the value changes.
class MsgGuiSliderVerticalSetOnChange : public Message {
public:
    int _Element = -1;
    boost::function<void()> _Callback;
};
NY_MESSAGE(MsgGuiSliderVerticalSetOnChange, "GuiSliderVerticalSetOnChange");

// "GuiSliderVerticalSetValue".
class MsgGuiSliderVerticalSetValue : public Message {
public:
    int _Element = -1;
    float _Value = 0.0f;
};
NY_MESSAGE(MsgGuiSliderVerticalSetValue, "GuiSliderVerticalSetValue");

// "GuiSliderVerticalGetValue": out, the value.
class MsgGuiSliderVerticalGetValue : public Message {
public:
    int _Element = -1;
    float* _Value = nullptr;
};
NY_MESSAGE(MsgGuiSliderVerticalGetValue, "GuiSliderVerticalGetValue");

// "GuiSliderVerticalSetMinMax".
class MsgGuiSliderVerticalSetMinMax : public Message {
public:
    int _Element = -1;
    float _Min = 0.0f;
    float _Max = 0.0f;
};
NY_MESSAGE(MsgGuiSliderVerticalSetMinMax, "GuiSliderVerticalSetMinMax");

}  // namespace msgr
