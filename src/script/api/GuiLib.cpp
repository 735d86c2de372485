#include "script/api/GuiLib.h"

#include <string>

#include <boost/bind/bind.hpp>
#include <boost/function.hpp>

#include "core/NyException.h"
#include "core/Text.h"
#include "script/ErrorMessage.h"
#include "script/api/LibSupport.h"

namespace lua {

using namespace api;
typedef GuiLib::Call Call;

NY_API_LIBRARY_DEFINITIONS(GuiLib, NY_GUI_LIB)

std::unique_ptr<sys::LanguageFile> GuiLib::_LanguageFile;
GuiLib::BinderMap GuiLib::_OnPressBinders;
GuiLib::BinderMap GuiLib::_OnChangeBinders;
GuiLib::BinderMap GuiLib::_OnLooseFocusBinders;

namespace {

// The texts of the library that do not follow the kit's generated pattern. In those of a
// function and its language twin, %s is the function's name.
namespace GuiLibTexts {
const char* const ArgumentOf = "Argument %d of %s has to be a %s";  // CreateWindow(L): number, name, kind
const char* const Arguemnt8String = "Arguemnt 8 has to be a string calling %s";
const char* const Arg8Positive = "Argument 8 has to be > 0 calling %s";
const char* const MinMax = "Min is not less then Max calling %s";
const char* const ToForegroundArg1 = "Arguemnt 1 has to be a number calling ElementToForeground";
const char* const SliderOnChangeArg1 = "Argument 1 has to be a number calling SilderVerticalSetOnChange";
const char* const OnPressArgs =
    "Argument %d is not a number. Only numbers can be passed as additional arguments to ButtonSetOnPress";
const char* const NoLanguageFile = "No language file has been loaded";
const char* const NoLanguageFileWindow = "No Language file has been loaded";
const char* const NoLanguageFileLoaded = "Currently there is no language file loaded";
const char* const LanguageFileLoaded = "A Language File has already been loaded";
const char* const InvalidElement = "Invalid GuiElement-Id";  // the GUI's text for an unknown id
}  // namespace GuiLibTexts

// ---- Texts of a function and its language twin ----

// The language file's text of pKey (the whole key), else pText when no file is loaded. The
// file is looked up here, where it is read, after every argument has been read: a script's
// finalizer may close or replace it in any call that runs Lua.
std::wstring Translate(const Call& pCall, const std::string& pKey, const char* pText) {
    const sys::LanguageFile* file = GuiLib::_LanguageFile.get();
    pCall.Require(file != nullptr, pText);
    return file->GetString(pKey);
}

// The text of argument pIndex: UTF-8 decoded, or for a language twin the language file's
// text of that key (else pText when no file is loaded). Read after the checks of every
// argument, before the message is filled.
std::wstring Caption(const Call& pCall, int pIndex, const char* pText = GuiLibTexts::NoLanguageFile) {
    const std::string text = pCall.Text(pIndex);
    if (pCall.Language())
        return Translate(pCall, text, pText);
    return sys::Widen(text);
}

// CreateWindow(L)'s argument checks: "Argument <i> of <name> has to be a <kind>".
void ArgOf(const Call& pCall, int pIndex, ArgKind pKind) {
    if (!IsKind(pCall.State(), pIndex, pKind))
        luaL_error(pCall.State(), GuiLibTexts::ArgumentOf, pIndex, pCall.Name(), KindWord(pKind));
}

// ---- Shapes shared by several functions ----

// Sends the creation message that pFill fills, its id out-value preset to -2, and pushes the
// new element's id.
template <typename Fill>
int Create(const Call& pCall, Fill&& pFill) {
    typedef typename FillPayload<typename std::decay<Fill>::type>::Type Payload;
    int id = -2;
    pCall.Send([&](Payload& pMsg) {
        pMsg._Id = &id;
        pFill(pMsg);
    });
    return pCall.Push(id);
}

template <typename Payload>
int GetInt(const Call& pCall, int* Payload::*pOut) {
    pCall.Count(1);
    pCall.Arg(1, Number);
    return pCall.Push(pCall.SendArgsFor(0, pOut, &Payload::_Element));
}

// A caption setter and its language twin, after the count check.
template <typename Payload>
int SetCaption(const Call& pCall, std::wstring Payload::*pField) {
    pCall.Arg(1, Number);
    pCall.Arg(2, String);
    const int element = pCall.Int(1);
    const std::wstring caption = Caption(pCall, 2);
    pCall.Send([&](Payload& pMsg) {
        pMsg._Element = element;
        pMsg.*pField = caption;
    });
    return 0;
}

// After the checks of the count and of argument 1 (the element): binds the Lua global
// function named by argument 2 to the element's callback of one kind, passing it the numbers
// from argument 3 on. The new binder is filed only after the element took its callback; on a
// refusal it is freed and the earlier binder stays filed.
template <typename Payload>
int Bind(const Call& pCall, GuiLib::BinderMap& pMap) {
    pCall.Arg(2, String);
    for (int i = 3; i <= pCall.Top(); ++i)
        if (!lua_isnumber(pCall.State(), i))
            luaL_error(pCall.State(), GuiLibTexts::OnPressArgs, i);
    const int id = pCall.Int(1);
    pCall.Signal<Payload>();  // refuses before Init, before a binder is made
    std::unique_ptr<GuiEventBinder> binder;
    pCall.Protect([&] {
        binder.reset(new GuiEventBinder(GuiLib::_Messager, pCall.Text(2)));  // the whole name
        return 0;
    });
    for (int i = 3; i <= pCall.Top(); ++i)
        binder->_Args.push_back(lua_tonumber(pCall.State(), i));
    GuiEventBinder* fire = binder.get();
    pCall.Send([&](Payload& pMsg) {
        pMsg._Element = id;
        pMsg._Callback = boost::bind(&GuiEventBinder::Fire, fire);
    });
    pMap[id] = std::move(binder);  // frees the binder filed before, which nothing calls now
    return 0;
}

void DropBinders(int pId) {
    GuiLib::_OnPressBinders.erase(pId);
    GuiLib::_OnChangeBinders.erase(pId);
    GuiLib::_OnLooseFocusBinders.erase(pId);
}

}  // namespace

NY_API_STANDARD_SET_UP(GuiLib, "gui")

void GuiLib::Reset() {
    _LanguageFile.reset();
    _OnPressBinders.clear();
    _OnChangeBinders.clear();
    _OnLooseFocusBinders.clear();
}

// ---- Fonts, language files, switching the GUI ----

int GuiLib::GetFont(lua_State* pState) {
    const Call call(pState, FnGetFont);
    call.CountExpecting(1);
    call.Arg(1, String);
    return call.Push(call.SendArgsFor(-1, &msgr::MsgGuiGetFont::_Id, &msgr::MsgGuiGetFont::_Name));
}

int GuiLib::LoadLanguageFile(lua_State* pState) {
    const Call call(pState, FnLoadLanguageFile);
    call.CountExpecting(1);
    call.Arg(1, String);
    const std::string path = call.Text(1);
    call.Require(!_LanguageFile, GuiLibTexts::LanguageFileLoaded);
    std::unique_ptr<sys::LanguageFile> file(new sys::LanguageFile);
    call.Protect([&] {
        file->LoadFile(path);  // the whole path: a zero byte inside is refused
        return 0;
    });
    call.Send([&](msgr::MsgGuiAddCharsToFonts& pMsg) { pMsg._Chars = file->GetAllChars(); });
    _LanguageFile = std::move(file);
    return 0;
}

int GuiLib::CloseLanguageFile(lua_State* pState) {
    const Call call(pState, FnCloseLanguageFile);
    call.Require(_LanguageFile != nullptr, GuiLibTexts::NoLanguageFileLoaded);
    _LanguageFile.reset();
    return 0;
}

int GuiLib::SetErrorMessageL(lua_State* pState) {
    const Call call(pState, FnSetErrorMessageL);
    call.Require(_LanguageFile != nullptr, GuiLibTexts::NoLanguageFileLoaded);
    call.CountExpecting(1);
    call.Arg(1, String);
    const std::string key = call.Text(1);
    ErrorMessage.Set(Translate(call, key, GuiLibTexts::NoLanguageFileLoaded));
    return 0;
}

int GuiLib::SetActive(lua_State* pState) {
    const Call call(pState, FnSetActive);
    call.CountExpecting(1);
    call.Arg(1, Boolean);
    call.SendArgs(&msgr::MsgGuiSetActive::_Active);
    return 0;
}

int GuiLib::DeleteElement(lua_State* pState) {
    const Call call(pState, FnDeleteElement);
    call.CountExpecting(1);
    call.Arg(1, Number);
    const int id = call.Int(1);
    msgr::Signal* signal = call.Signal<msgr::MsgGuiDeleteElement>();
    // The binders go only once the element is gone (or when the id names no element): an
    // element that refuses to be deleted keeps calling its binders.
    call.Protect([&] {
        boost::shared_ptr<msgr::MsgGuiDeleteElement> payload = boost::make_shared<msgr::MsgGuiDeleteElement>();
        payload->_Element = id;
        try {
            msgr::Send(signal, payload);
        } catch (const NyException& e) {
            if (e._Message == GuiLibTexts::InvalidElement)
                DropBinders(id);
            throw;
        }
        return 0;
    });
    DropBinders(id);
    return 0;
}

// ---- Creating elements (each with its language twin) ----

int GuiLib::CreateWindow(const Call& pCall) {
    pCall.CountExpecting(8);
    for (int i = 1; i <= 5; ++i)
        ArgOf(pCall, i, Number);
    ArgOf(pCall, 6, Boolean);
    ArgOf(pCall, 7, Number);
    ArgOf(pCall, 8, String);
    const std::wstring caption = Caption(pCall, 8, GuiLibTexts::NoLanguageFileWindow);
    typedef msgr::MsgGuiCreateWindow M;
    return Create(pCall, [&](M& pMsg) {
        pCall.Read(pMsg, &M::_Parent, &M::_X, &M::_Y, &M::_Width, &M::_Height, &M::_Flag, &M::_Style);
        pMsg._Caption = caption;
    });
}

int GuiLib::CreateButton(const Call& pCall) {
    pCall.CountExpecting(8);
    pCall.Args(1, 7, Number);
    pCall.ArgNamed(8, String, GuiLibTexts::Arguemnt8String);
    const std::wstring caption = Caption(pCall, 8);
    typedef msgr::MsgGuiCreateButton M;
    return Create(pCall, [&](M& pMsg) {
        pCall.Read(pMsg, &M::_Parent, &M::_X, &M::_Y, &M::_Width, &M::_Height, &M::_Style, &M::_Style2);
        pMsg._Caption = caption;
    });
}

int GuiLib::CreateText(const Call& pCall) {
    pCall.CountExpecting(5);
    pCall.Args(1, 4, Number);
    pCall.Arg(5, String);
    const std::wstring text = Caption(pCall, 5);
    typedef msgr::MsgGuiCreateText M;
    return Create(pCall, [&](M& pMsg) {
        pCall.Read(pMsg, &M::_Parent, &M::_X, &M::_Y, &M::_Font);
        pMsg._Text = text;
    });
}

int GuiLib::CreateTextInput(const Call& pCall) {
    pCall.CountExpecting(9);
    pCall.Args(1, 8, Number);
    pCall.Arg(9, String);
    pCall.RequireNamed(pCall.Int(8) >= 1, GuiLibTexts::Arg8Positive);
    const std::wstring text = Caption(pCall, 9);
    typedef msgr::MsgGuiCreateTextInput M;
    return Create(pCall, [&](M& pMsg) {
        pCall.Read(pMsg, &M::_Parent, &M::_X, &M::_Y, &M::_Width, &M::_Height, &M::_Style, &M::_Style2, &M::_MaxLength);
        pMsg._Text = text;
    });
}

int GuiLib::CreateSliderVertical(const Call& pCall) {
    pCall.CountExpecting(10);
    pCall.Args(1, 9, Number);
    pCall.Arg(10, String);
    // "not greater" refuses NaN as well.
    pCall.RequireNamed(lua_tonumber(pCall.State(), 6) > lua_tonumber(pCall.State(), 5), GuiLibTexts::MinMax);
    const std::wstring caption = Caption(pCall, 10);
    typedef msgr::MsgGuiCreateSliderVertical M;
    return Create(pCall, [&](M& pMsg) {
        pCall.Read(pMsg, &M::_Parent, &M::_X, &M::_Y, &M::_Length, &M::_Min, &M::_Max, &M::_Style, &M::_ThumbStyle,
                   &M::_ThumbStyle2);
        pMsg._Caption = caption;
    });
}

// ---- Element geometry and state ----

int GuiLib::ElementSetActive(lua_State* pState) {
    const Call call(pState, FnElementSetActive);
    call.Count(2);
    call.Arg(1, Number);
    call.Arg(2, Boolean);
    call.SendArgs(&msgr::MsgGuiElementSetActive::_Element, &msgr::MsgGuiElementSetActive::_Active);
    return 0;
}

int GuiLib::ElementSetRect(lua_State* pState) {
    const Call call(pState, FnElementSetRect);
    call.Count(5);
    call.Args(1, 5, Number);
    typedef msgr::MsgGuiElementSetRect M;
    call.SendArgs(&M::_Element, &M::_X, &M::_Y, &M::_Width, &M::_Height);
    return 0;
}

int GuiLib::ElementSetPosition(lua_State* pState) {
    const Call call(pState, FnElementSetPosition);
    call.Count(3);
    call.Args(1, 3, Number);
    typedef msgr::MsgGuiElementSetPosition M;
    call.SendArgs(&M::_Element, &M::_X, &M::_Y);
    return 0;
}

int GuiLib::ElementGetX(lua_State* pState) {
    const Call call(pState, FnElementGetX);
    return GetInt(call, &msgr::MsgGuiElementGetX::_X);
}
int GuiLib::ElementGetY(lua_State* pState) {
    const Call call(pState, FnElementGetY);
    return GetInt(call, &msgr::MsgGuiElementGetY::_Y);
}
int GuiLib::ElementGetWidth(lua_State* pState) {
    const Call call(pState, FnElementGetWidth);
    return GetInt(call, &msgr::MsgGuiElementGetWidth::_Width);
}
int GuiLib::ElementGetHeight(lua_State* pState) {
    const Call call(pState, FnElementGetHeight);
    return GetInt(call, &msgr::MsgGuiElementGetHeight::_Height);
}

int GuiLib::ElementToForeground(lua_State* pState) {
    const Call call(pState, FnElementToForeground);
    call.CountExpecting(1);
    call.Arg(1, Number, GuiLibTexts::ToForegroundArg1);
    call.SendArgs(&msgr::MsgGuiElementToForeground::_Element);
    return 0;
}

// ---- Captions, colours and values ----

int GuiLib::WindowSetCaption(const Call& pCall) {
    pCall.Count(2);
    return SetCaption(pCall, &msgr::MsgGuiWindowSetCaption::_Caption);
}

int GuiLib::ButtonSetCaption(const Call& pCall) {
    pCall.Count(2);
    return SetCaption(pCall, &msgr::MsgGuiButtonSetCaption::_Caption);
}

int GuiLib::TextSetCaption(const Call& pCall) {
    pCall.CountExpecting(2);
    return SetCaption(pCall, &msgr::MsgGuiTextSetCaption::_Text);
}

int GuiLib::TextInputSetCaption(const Call& pCall) {
    pCall.Count(2);
    return SetCaption(pCall, &msgr::MsgGuiTextInputSetCaption::_Text);
}

int GuiLib::TextSetColor(lua_State* pState) {
    const Call call(pState, FnTextSetColor);
    call.CountExpecting(2);
    call.Arg(1, Number);
    call.Arg(2, Vec4Arg);
    call.Send([&](msgr::MsgGuiTextSetColor& pMsg) {
        const float* c = ToVec4(call.State(), 2);
        pMsg._Element = call.Int(1);
        pMsg._Color = Vec4(c[0], c[1], c[2], c[3]);
    });
    return 0;
}

int GuiLib::TextInputGetCaption(lua_State* pState) {
    const Call call(pState, FnTextInputGetCaption);
    call.CountExpecting(1);
    call.Arg(1, Number);
    typedef msgr::MsgGuiTextInputGetCaption M;
    const std::wstring text = call.SendArgsFor(std::wstring(), &M::_Text, &M::_Element);
    return call.PushTextOrNil(sys::Narrow(text));  // UTF-8, whatever the process locale is
}

int GuiLib::SliderVerticalSetValue(lua_State* pState) {
    const Call call(pState, FnSliderVerticalSetValue);
    call.Count(2);
    call.Args(1, 2, Number);
    call.SendArgs(&msgr::MsgGuiSliderVerticalSetValue::_Element, &msgr::MsgGuiSliderVerticalSetValue::_Value);
    return 0;
}

int GuiLib::SliderVerticalGetValue(lua_State* pState) {
    const Call call(pState, FnSliderVerticalGetValue);
    call.Count(1);
    call.Arg(1, Number);
    typedef msgr::MsgGuiSliderVerticalGetValue M;
    return call.Push(call.SendArgsFor(0.0f, &M::_Value, &M::_Element));
}

int GuiLib::SliderVerticalSetMinMax(lua_State* pState) {
    const Call call(pState, FnSliderVerticalSetMinMax);
    call.Count(3);
    call.Args(1, 3, Number);
    call.RequireNamed(lua_tonumber(call.State(), 3) > lua_tonumber(call.State(), 2), GuiLibTexts::MinMax);
    typedef msgr::MsgGuiSliderVerticalSetMinMax M;
    call.SendArgs(&M::_Element, &M::_Min, &M::_Max);
    return 0;
}

// ---- Callbacks ----

int GuiLib::ButtonSetOnPress(lua_State* pState) {
    const Call call(pState, FnButtonSetOnPress);
    call.CountAtLeast(2);
    call.Arg(1, Number);
    return Bind<msgr::MsgGuiButtonSetOnPress>(call, _OnPressBinders);
}

int GuiLib::TextInputSetOnChange(lua_State* pState) {
    const Call call(pState, FnTextInputSetOnChange);
    call.Count(2);
    call.Arg(1, Number);
    return Bind<msgr::MsgGuiTextInputSetOnChange>(call, _OnChangeBinders);
}

int GuiLib::TextInputSetOnLooseFocus(lua_State* pState) {
    const Call call(pState, FnTextInputSetOnLooseFocus);
    call.Count(2);
    call.Arg(1, Number);
    return Bind<msgr::MsgGuiTextInputSetOnLooseFocus>(call, _OnLooseFocusBinders);
}

int GuiLib::SliderVerticalSetOnChange(lua_State* pState) {
    const Call call(pState, FnSliderVerticalSetOnChange);
    call.CountExpecting(2);
    call.Arg(1, Number, GuiLibTexts::SliderOnChangeArg1);
    return Bind<msgr::MsgGuiSliderVerticalSetOnChange>(call, _OnChangeBinders);
}

}  // namespace lua
