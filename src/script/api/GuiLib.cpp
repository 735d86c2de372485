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

// A language twin needs a loaded language file, else pText; the plain function needs none.
void RequireLanguage(const Call& pCall, const char* pText = GuiLibTexts::NoLanguageFile) {
    if (pCall.Language())
        pCall.Require(GuiLib::_LanguageFile != nullptr, pText);
}

// The text of argument pIndex: UTF-8 decoded, or for a language twin the language file's
// text of that key.
std::wstring Caption(const Call& pCall, int pIndex) {
    const std::string text = pCall.Text(pIndex);
    if (pCall.Language())
        return GuiLib::_LanguageFile->GetString(text.c_str());
    return sys::Widen(text);
}

// CreateWindow(L)'s argument checks: "Argument <i> of <name> has to be a <kind>".
void ArgOf(const Call& pCall, int pIndex, ArgKind pKind) {
    if (!IsKind(pCall.State(), pIndex, pKind))
        luaL_error(pCall.State(), GuiLibTexts::ArgumentOf, pIndex, pCall.Name(), KindWord(pKind));
}

// ---- Shapes shared by several functions ----

// A new element's id out-value, parent and position from arguments 1 to 3.
template <typename Payload>
void PlaceNew(const Call& pCall, Payload& pMsg, int* pId) {
    pMsg._Id = pId;
    pMsg._Parent = pCall.Int(1);
    pMsg._X = pCall.Int(2);
    pMsg._Y = pCall.Int(3);
}

// An element's size from arguments pFirst and pFirst + 1.
template <typename Payload>
void Size(const Call& pCall, Payload& pMsg, int pFirst) {
    pMsg._Width = pCall.Int(pFirst);
    pMsg._Height = pCall.Int(pFirst + 1);
}

template <typename Payload>
int GetInt(const Call& pCall, int* Payload::*pOut) {
    pCall.Count(1);
    pCall.Arg(1, Number);
    int value = 0;
    pCall.Send([&](Payload& pMsg) {
        pMsg._Element = pCall.Int(1);
        pMsg.*pOut = &value;
    });
    return pCall.Push(value);
}

// A caption setter and its language twin, after the count check.
template <typename Payload>
int SetCaption(const Call& pCall, std::wstring Payload::*pField) {
    pCall.Arg(1, Number);
    pCall.Arg(2, String);
    RequireLanguage(pCall);
    pCall.Send([&](Payload& pMsg) {
        pMsg._Element = pCall.Int(1);
        pMsg.*pField = Caption(pCall, 2);
    });
    return 0;
}

// Binds the Lua global function named by argument 2 to the element's callback of one kind,
// passing it the numbers from argument pFirstNumber on. The new binder is filed only after
// the element took its callback; on a refusal it is freed and the earlier binder stays filed.
template <typename Payload>
int Bind(const Call& pCall, GuiLib::BinderMap& pMap, int pFirstNumber) {
    const int id = pCall.Int(1);
    pCall.Signal<Payload>();  // refuses before Init, before a binder is made
    std::unique_ptr<GuiEventBinder> binder;
    pCall.Protect([&] {
        binder.reset(new GuiEventBinder(GuiLib::_Messager, pCall.Text(2).c_str()));
        return 0;
    });
    for (int i = pFirstNumber; i <= pCall.Top(); ++i)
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

void GuiLib::Init(msgr::Messager* pMessager) { api::KeepSignals<GuiLib>(pMessager); }

void GuiLib::AddLib(lua_State* pState) {
    luaL_register(pState, "gui", Registry);
    lua_pop(pState, 1);
}

void GuiLib::Reset() {
    _LanguageFile.reset();
    _OnPressBinders.clear();
    _OnChangeBinders.clear();
    _OnLooseFocusBinders.clear();
}

// ---- Fonts, language files, switching the GUI ----

int GuiLib::GetFont(const Call& pCall) {
    pCall.CountExpecting(1);
    pCall.Arg(1, String);
    int id = -1;
    pCall.Send([&](msgr::MsgGuiGetFont& pMsg) {
        pMsg._Id = &id;
        pMsg._Name = pCall.Text(1);
    });
    return pCall.Push(id);
}

int GuiLib::LoadLanguageFile(const Call& pCall) {
    pCall.CountExpecting(1);
    pCall.Arg(1, String);
    pCall.Require(!_LanguageFile, GuiLibTexts::LanguageFileLoaded);
    const std::string path = pCall.Text(1);
    std::unique_ptr<sys::LanguageFile> file(new sys::LanguageFile);
    pCall.Protect([&] {
        file->LoadFile(path.c_str());
        return 0;
    });
    pCall.Send([&](msgr::MsgGuiAddCharsToFonts& pMsg) { pMsg._Chars = file->GetAllChars(); });
    _LanguageFile = std::move(file);
    return 0;
}

int GuiLib::CloseLanguageFile(const Call& pCall) {
    pCall.Require(_LanguageFile != nullptr, GuiLibTexts::NoLanguageFileLoaded);
    _LanguageFile.reset();
    return 0;
}

int GuiLib::SetErrorMessageL(const Call& pCall) {
    pCall.Require(_LanguageFile != nullptr, GuiLibTexts::NoLanguageFileLoaded);
    pCall.CountExpecting(1);
    pCall.Arg(1, String);
    ErrorMessage.Set(_LanguageFile->GetString(pCall.Text(1).c_str()));
    return 0;
}

int GuiLib::SetActive(const Call& pCall) {
    pCall.CountExpecting(1);
    pCall.Arg(1, Boolean);
    pCall.Send([&](msgr::MsgGuiSetActive& pMsg) { pMsg._Active = pCall.Bool(1); });
    return 0;
}

int GuiLib::DeleteElement(const Call& pCall) {
    pCall.CountExpecting(1);
    pCall.Arg(1, Number);
    const int id = pCall.Int(1);
    msgr::Signal* signal = pCall.Signal<msgr::MsgGuiDeleteElement>();
    // The binders go only once the element is gone (or when the id names no element): an
    // element that refuses to be deleted keeps calling its binders.
    pCall.Protect([&] {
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
    RequireLanguage(pCall, GuiLibTexts::NoLanguageFileWindow);
    int id = -2;
    pCall.Send([&](msgr::MsgGuiCreateWindow& pMsg) {
        PlaceNew(pCall, pMsg, &id);
        Size(pCall, pMsg, 4);
        pMsg._Flag = pCall.Bool(6);
        pMsg._Style = pCall.Int(7);
        pMsg._Caption = Caption(pCall, 8);
    });
    return pCall.Push(id);
}

int GuiLib::CreateButton(const Call& pCall) {
    pCall.CountExpecting(8);
    pCall.Args(1, 7, Number);
    pCall.ArgNamed(8, String, GuiLibTexts::Arguemnt8String);
    RequireLanguage(pCall);
    int id = -2;
    pCall.Send([&](msgr::MsgGuiCreateButton& pMsg) {
        PlaceNew(pCall, pMsg, &id);
        Size(pCall, pMsg, 4);
        pMsg._Style = pCall.Int(6);
        pMsg._Style2 = pCall.Int(7);
        pMsg._Caption = Caption(pCall, 8);
    });
    return pCall.Push(id);
}

int GuiLib::CreateText(const Call& pCall) {
    pCall.CountExpecting(5);
    pCall.Args(1, 4, Number);
    pCall.Arg(5, String);
    RequireLanguage(pCall);
    int id = -2;
    pCall.Send([&](msgr::MsgGuiCreateText& pMsg) {
        PlaceNew(pCall, pMsg, &id);
        pMsg._Font = pCall.Int(4);
        pMsg._Text = Caption(pCall, 5);
    });
    return pCall.Push(id);
}

int GuiLib::CreateTextInput(const Call& pCall) {
    pCall.CountExpecting(9);
    pCall.Args(1, 8, Number);
    pCall.Arg(9, String);
    pCall.RequireNamed(pCall.Int(8) >= 1, GuiLibTexts::Arg8Positive);
    RequireLanguage(pCall);
    int id = -2;
    pCall.Send([&](msgr::MsgGuiCreateTextInput& pMsg) {
        PlaceNew(pCall, pMsg, &id);
        Size(pCall, pMsg, 4);
        pMsg._Style = pCall.Int(6);
        pMsg._Style2 = pCall.Int(7);
        pMsg._MaxLength = pCall.Int(8);
        pMsg._Text = Caption(pCall, 9);
    });
    return pCall.Push(id);
}

int GuiLib::CreateSliderVertical(const Call& pCall) {
    pCall.CountExpecting(10);
    pCall.Args(1, 9, Number);
    pCall.Arg(10, String);
    // "not greater" refuses NaN as well.
    pCall.RequireNamed(lua_tonumber(pCall.State(), 6) > lua_tonumber(pCall.State(), 5), GuiLibTexts::MinMax);
    RequireLanguage(pCall);
    int id = -2;
    pCall.Send([&](msgr::MsgGuiCreateSliderVertical& pMsg) {
        PlaceNew(pCall, pMsg, &id);
        pMsg._Length = pCall.Int(4);
        pMsg._Min = pCall.Float(5);
        pMsg._Max = pCall.Float(6);
        pMsg._Style = pCall.Int(7);
        pMsg._ThumbStyle = pCall.Int(8);
        pMsg._ThumbStyle2 = pCall.Int(9);
        pMsg._Caption = Caption(pCall, 10);
    });
    return pCall.Push(id);
}

// ---- Element geometry and state ----

int GuiLib::ElementSetActive(const Call& pCall) {
    pCall.Count(2);
    pCall.Arg(1, Number);
    pCall.Arg(2, Boolean);
    pCall.Send([&](msgr::MsgGuiElementSetActive& pMsg) {
        pMsg._Element = pCall.Int(1);
        pMsg._Active = pCall.Bool(2);
    });
    return 0;
}

int GuiLib::ElementSetRect(const Call& pCall) {
    pCall.Count(5);
    pCall.Args(1, 5, Number);
    pCall.Send([&](msgr::MsgGuiElementSetRect& pMsg) {
        pMsg._Element = pCall.Int(1);
        pMsg._X = pCall.Int(2);
        pMsg._Y = pCall.Int(3);
        Size(pCall, pMsg, 4);
    });
    return 0;
}

int GuiLib::ElementSetPosition(const Call& pCall) {
    pCall.Count(3);
    pCall.Args(1, 3, Number);
    pCall.Send([&](msgr::MsgGuiElementSetPosition& pMsg) {
        pMsg._Element = pCall.Int(1);
        pMsg._X = pCall.Int(2);
        pMsg._Y = pCall.Int(3);
    });
    return 0;
}

int GuiLib::ElementGetX(const Call& pCall) { return GetInt(pCall, &msgr::MsgGuiElementGetX::_X); }
int GuiLib::ElementGetY(const Call& pCall) { return GetInt(pCall, &msgr::MsgGuiElementGetY::_Y); }
int GuiLib::ElementGetWidth(const Call& pCall) { return GetInt(pCall, &msgr::MsgGuiElementGetWidth::_Width); }
int GuiLib::ElementGetHeight(const Call& pCall) { return GetInt(pCall, &msgr::MsgGuiElementGetHeight::_Height); }

int GuiLib::ElementToForeground(const Call& pCall) {
    pCall.CountExpecting(1);
    pCall.Arg(1, Number, GuiLibTexts::ToForegroundArg1);
    pCall.Send([&](msgr::MsgGuiElementToForeground& pMsg) { pMsg._Element = pCall.Int(1); });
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

int GuiLib::TextSetColor(const Call& pCall) {
    pCall.CountExpecting(2);
    pCall.Arg(1, Number);
    pCall.Arg(2, Vec4Arg);
    pCall.Send([&](msgr::MsgGuiTextSetColor& pMsg) {
        const float* c = ToVec4(pCall.State(), 2);
        pMsg._Element = pCall.Int(1);
        pMsg._Color = Vec4(c[0], c[1], c[2], c[3]);
    });
    return 0;
}

int GuiLib::TextInputGetCaption(const Call& pCall) {
    pCall.CountExpecting(1);
    pCall.Arg(1, Number);
    std::wstring text;
    pCall.Send([&](msgr::MsgGuiTextInputGetCaption& pMsg) {
        pMsg._Element = pCall.Int(1);
        pMsg._Text = &text;
    });
    return pCall.PushTextOrNil(sys::Narrow(text));  // UTF-8, whatever the process locale is
}

int GuiLib::SliderVerticalSetValue(const Call& pCall) {
    pCall.Count(2);
    pCall.Args(1, 2, Number);
    pCall.Send([&](msgr::MsgGuiSliderVerticalSetValue& pMsg) {
        pMsg._Element = pCall.Int(1);
        pMsg._Value = pCall.Float(2);
    });
    return 0;
}

int GuiLib::SliderVerticalGetValue(const Call& pCall) {
    pCall.Count(1);
    pCall.Arg(1, Number);
    float value = 0;
    pCall.Send([&](msgr::MsgGuiSliderVerticalGetValue& pMsg) {
        pMsg._Element = pCall.Int(1);
        pMsg._Value = &value;
    });
    return pCall.Push(value);
}

int GuiLib::SliderVerticalSetMinMax(const Call& pCall) {
    pCall.Count(3);
    pCall.Args(1, 3, Number);
    pCall.RequireNamed(lua_tonumber(pCall.State(), 3) > lua_tonumber(pCall.State(), 2), GuiLibTexts::MinMax);
    pCall.Send([&](msgr::MsgGuiSliderVerticalSetMinMax& pMsg) {
        pMsg._Element = pCall.Int(1);
        pMsg._Min = pCall.Float(2);
        pMsg._Max = pCall.Float(3);
    });
    return 0;
}

// ---- Callbacks ----

int GuiLib::ButtonSetOnPress(const Call& pCall) {
    pCall.CountAtLeast(2);
    pCall.Arg(1, Number);
    pCall.Arg(2, String);
    for (int i = 3; i <= pCall.Top(); ++i)
        if (!lua_isnumber(pCall.State(), i))
            luaL_error(pCall.State(), GuiLibTexts::OnPressArgs, i);
    return Bind<msgr::MsgGuiButtonSetOnPress>(pCall, _OnPressBinders, 3);
}

int GuiLib::TextInputSetOnChange(const Call& pCall) {
    pCall.Count(2);
    pCall.Arg(1, Number);
    pCall.Arg(2, String);
    return Bind<msgr::MsgGuiTextInputSetOnChange>(pCall, _OnChangeBinders, 3);
}

int GuiLib::TextInputSetOnLooseFocus(const Call& pCall) {
    pCall.Count(2);
    pCall.Arg(1, Number);
    pCall.Arg(2, String);
    return Bind<msgr::MsgGuiTextInputSetOnLooseFocus>(pCall, _OnLooseFocusBinders, 3);
}

int GuiLib::SliderVerticalSetOnChange(const Call& pCall) {
    pCall.CountExpecting(2);
    pCall.Arg(1, Number, GuiLibTexts::SliderOnChangeArg1);
    pCall.Arg(2, String);
    return Bind<msgr::MsgGuiSliderVerticalSetOnChange>(pCall, _OnChangeBinders, 3);
}

}  // namespace lua
