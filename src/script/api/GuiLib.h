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
#include "core/messages/GuiMessages.h"
#include "script/api/GuiEventBinder.h"
#include "script/api/LibSupport.h"

// The library's functions and the messages they send, in the order of registration and of
// signal look-up (rows: script/api/LibSupport.h). A TWIN row gives a function and its
// language twin <name>L, which takes keys of the loaded language file where the plain
// function takes visible texts; both run one body.
#define NY_GUI_LIB(SEND, SEND_EMPTY, TWIN, CLOSURE, FUNCTION, MESSAGE) \
    SEND(GetFont, GuiGetFont, P) \
    SEND(LoadLanguageFile, GuiAddCharsToFonts, P) \
    FUNCTION(CloseLanguageFile, NONE) \
    FUNCTION(SetErrorMessageL, NONE) \
    SEND(SetActive, GuiSetActive, P) \
    SEND(DeleteElement, GuiDeleteElement, P) \
    TWIN(CreateWindow, GuiCreateWindow, P) \
    TWIN(CreateButton, GuiCreateButton, P) \
    TWIN(CreateText, GuiCreateText, P) \
    TWIN(CreateTextInput, GuiCreateTextInput, P) \
    TWIN(CreateSliderVertical, GuiCreateSliderVertical, P) \
    SEND(ElementSetActive, GuiElementSetActive, P) \
    SEND(ElementSetRect, GuiElementSetRect, P) \
    SEND(ElementSetPosition, GuiElementSetPosition, P) \
    SEND(ElementGetX, GuiElementGetX, P) \
    SEND(ElementGetY, GuiElementGetY, P) \
    SEND(ElementGetWidth, GuiElementGetWidth, P) \
    SEND(ElementGetHeight, GuiElementGetHeight, P) \
    SEND(ElementToForeground, GuiElementToForeground, P) \
    TWIN(WindowSetCaption, GuiWindowSetCaption, P) \
    SEND(ButtonSetOnPress, GuiButtonSetOnPress, P) \
    TWIN(ButtonSetCaption, GuiButtonSetCaption, P) \
    SEND(TextSetColor, GuiTextSetColor, P) \
    TWIN(TextSetCaption, GuiTextSetCaption, P) \
    SEND(TextInputSetOnChange, GuiTextInputSetOnChange, P) \
    SEND(TextInputSetOnLooseFocus, GuiTextInputSetOnLooseFocus, P) \
    TWIN(TextInputSetCaption, GuiTextInputSetCaption, P) \
    SEND(TextInputGetCaption, GuiTextInputGetCaption, P) \
    SEND(SliderVerticalSetOnChange, GuiSliderVerticalSetOnChange, P) \
    SEND(SliderVerticalSetValue, GuiSliderVerticalSetValue, P) \
    SEND(SliderVerticalGetValue, GuiSliderVerticalGetValue, P) \
    SEND(SliderVerticalSetMinMax, GuiSliderVerticalSetMinMax, P)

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

    static constexpr const char* NotInitialised = "the gui library has not been initialised";

    // The signals, function rows, registration table, entry points and bodies of the list.
    NY_API_LIBRARY(GuiLib, NY_GUI_LIB)

    typedef std::map<int, std::unique_ptr<GuiEventBinder>> BinderMap;

    static std::unique_ptr<sys::LanguageFile> _LanguageFile;
    static BinderMap _OnPressBinders;
    static BinderMap _OnChangeBinders;  // sliders and text inputs
    static BinderMap _OnLooseFocusBinders;
};

}  // namespace lua
