#pragma once
// The Lua table `gui`. Each function checks its arguments, sends one message and pushes
// what the handler wrote back; a handler's NyException becomes the Lua error
// "Exception: '<message>' in '<where>' calling <function>".
//
// Besides the thirty signals the library keeps the loaded language file (the L functions
// take their texts from it by key) and the event binders behind the Lua functions that
// scripts attach to buttons, text inputs and sliders, one map per kind of callback, keyed
// by element id. Texts cross between Lua and the GUI as UTF-8.
#include <map>
#include <memory>

#include <lua.hpp>

#include "core/LanguageFile.h"
#include "core/Messager.h"
#include "script/api/GuiEventBinder.h"

// The messages the library sends, in the order in which Init looks their signals up; each
// name's payload class is msgr::Msg<name>.
#define NY_GUI_LIB_SIGNALS(CLASS) \
    CLASS(GuiGetFont) \
    CLASS(GuiAddCharsToFonts) \
    CLASS(GuiSetActive) \
    CLASS(GuiDeleteElement) \
    CLASS(GuiCreateWindow) \
    CLASS(GuiCreateButton) \
    CLASS(GuiCreateText) \
    CLASS(GuiCreateTextInput) \
    CLASS(GuiCreateSliderVertical) \
    CLASS(GuiElementSetActive) \
    CLASS(GuiElementSetRect) \
    CLASS(GuiElementSetPosition) \
    CLASS(GuiElementGetX) \
    CLASS(GuiElementGetY) \
    CLASS(GuiElementGetWidth) \
    CLASS(GuiElementGetHeight) \
    CLASS(GuiElementToForeground) \
    CLASS(GuiWindowSetCaption) \
    CLASS(GuiButtonSetOnPress) \
    CLASS(GuiButtonSetCaption) \
    CLASS(GuiTextSetColor) \
    CLASS(GuiTextSetCaption) \
    CLASS(GuiTextInputSetOnChange) \
    CLASS(GuiTextInputSetOnLooseFocus) \
    CLASS(GuiTextInputSetCaption) \
    CLASS(GuiTextInputGetCaption) \
    CLASS(GuiSliderVerticalSetOnChange) \
    CLASS(GuiSliderVerticalSetValue) \
    CLASS(GuiSliderVerticalGetValue) \
    CLASS(GuiSliderVerticalSetMinMax)

namespace lua {

class GuiLib {
public:
    // Once per program, before any Lua state exists: keeps the messenger and caches the
    // signals (an unknown name throws before anything is kept).
    static void Init(msgr::Messager* pMessager);
    // Once per Lua state with libraries, after the types library.
    static void AddLib(lua_State* pState);
    // Drops the language file and every binder (for tests, which run many programs).
    static void Reset();

    static int GetFont(lua_State* L);
    static int LoadLanguageFile(lua_State* L);
    static int CloseLanguageFile(lua_State* L);
    static int SetErrorMessageL(lua_State* L);
    static int SetActive(lua_State* L);
    static int DeleteElement(lua_State* L);
    static int CreateWindow(lua_State* L);
    static int CreateWindowL(lua_State* L);
    static int CreateButton(lua_State* L);
    static int CreateButtonL(lua_State* L);
    static int CreateText(lua_State* L);
    static int CreateTextL(lua_State* L);
    static int CreateTextInput(lua_State* L);
    static int CreateTextInputL(lua_State* L);
    static int CreateSliderVertical(lua_State* L);
    static int CreateSliderVerticalL(lua_State* L);
    static int ElementSetActive(lua_State* L);
    static int ElementSetRect(lua_State* L);
    static int ElementSetPosition(lua_State* L);
    static int ElementGetX(lua_State* L);
    static int ElementGetY(lua_State* L);
    static int ElementGetWidth(lua_State* L);
    static int ElementGetHeight(lua_State* L);
    static int ElementToForeground(lua_State* L);
    static int WindowSetCaption(lua_State* L);
    static int WindowSetCaptionL(lua_State* L);
    static int ButtonSetOnPress(lua_State* L);
    static int ButtonSetCaption(lua_State* L);
    static int ButtonSetCaptionL(lua_State* L);
    static int TextSetColor(lua_State* L);
    static int TextSetCaption(lua_State* L);
    static int TextSetCaptionL(lua_State* L);
    static int TextInputSetOnChange(lua_State* L);
    static int TextInputSetOnLooseFocus(lua_State* L);
    static int TextInputSetCaption(lua_State* L);
    static int TextInputSetCaptionL(lua_State* L);
    static int TextInputGetCaption(lua_State* L);
    static int SliderVerticalSetOnChange(lua_State* L);
    static int SliderVerticalSetValue(lua_State* L);
    static int SliderVerticalGetValue(lua_State* L);
    static int SliderVerticalSetMinMax(lua_State* L);

    typedef std::map<int, std::unique_ptr<GuiEventBinder>> BinderMap;

    static msgr::Messager* _Messager;
    static std::unique_ptr<sys::LanguageFile> _LanguageFile;
    static BinderMap _OnPressBinders;
    static BinderMap _OnChangeBinders;  // sliders and text inputs
    static BinderMap _OnLooseFocusBinders;

    // The cached signals, one per line of NY_GUI_LIB_SIGNALS (_GuiCreateWindow, ...).
#define NY_GUI_SIGNAL_MEMBER(Name) static msgr::Signal* _##Name;
    NY_GUI_LIB_SIGNALS(NY_GUI_SIGNAL_MEMBER)
#undef NY_GUI_SIGNAL_MEMBER
};

}  // namespace lua
