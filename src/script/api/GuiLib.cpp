#include "script/api/GuiLib.h"

#include <string>

#include <boost/bind/bind.hpp>
#include <boost/function.hpp>

#include "core/Messages.h"
#include "core/NyException.h"
#include "core/Text.h"
#include "script/ErrorMessage.h"
#include "script/api/LibSupport.h"

namespace lua {

using namespace api;

msgr::Messager* GuiLib::_Messager = nullptr;
std::unique_ptr<sys::LanguageFile> GuiLib::_LanguageFile;
GuiLib::BinderMap GuiLib::_OnPressBinders;
GuiLib::BinderMap GuiLib::_OnChangeBinders;
GuiLib::BinderMap GuiLib::_OnLooseFocusBinders;

#define NY_GUI_SIGNAL_DEFINITION(Name) msgr::Signal* GuiLib::_##Name = nullptr;
NY_GUI_LIB_SIGNALS(NY_GUI_SIGNAL_DEFINITION)
#undef NY_GUI_SIGNAL_DEFINITION

namespace {

// Fixed texts of the library. Most check texts are joined from pieces with the function's
// name (and an argument number) as the lines below show; the rest stand whole.
namespace Texts {
const char* const Count = "Wrong number of arguments calling ";           // + name
const char* const Expecting = ". Expecting ";                              // + count
const char* const Argument = "Argument ";                                  // + i
const char* const IsNumber = " has to be a number calling ";               // + name
const char* const IsString = " has to be a string calling ";               // + name
const char* const IsBoolean = " has to be a boolean calling ";             // + name
const char* const Of = " of ";                                             // CreateWindow(L): Argument i of name
const char* const OfNumber = " has to be a number";
const char* const OfBoolean = " has to be a boolean";
const char* const OfString = " has to be a string";
const char* const Arguemnt8String = "Arguemnt 8 has to be a string calling ";   // + CreateButton(L)
const char* const Arg8Positive = "Argument 8 has to be > 0 calling ";           // + CreateTextInput(L)
const char* const MinMax = "Min is not less then Max calling ";                 // + name
const char* const Exception = "Exception: '%s' in '%s' calling ";               // + name
const char* const ToForegroundArg1 = "Arguemnt 1 has to be a number calling ElementToForeground";
const char* const TextSetColorArg2 = "Argument 2 has to be a vec4 calling TextSetColor";
const char* const SliderOnChangeArg1 = "Argument 1 has to be a number calling SilderVerticalSetOnChange";
const char* const OnPressArgs =
    "Argument %d is not a number. Only numbers can be passed as additional arguments to ButtonSetOnPress";
const char* const NoLanguageFile = "No language file has been loaded";
const char* const NoLanguageFileWindow = "No Language file has been loaded";
const char* const NoLanguageFileLoaded = "Currently there is no language file loaded";
const char* const LanguageFileLoaded = "A Language File has already been loaded";
}  // namespace Texts

const luaL_Reg Functions[] = {{"GetFont", GuiLib::GetFont},
                              {"LoadLanguageFile", GuiLib::LoadLanguageFile},
                              {"CloseLanguageFile", GuiLib::CloseLanguageFile},
                              {"SetErrorMessageL", GuiLib::SetErrorMessageL},
                              {"SetActive", GuiLib::SetActive},
                              {"DeleteElement", GuiLib::DeleteElement},
                              {"CreateWindow", GuiLib::CreateWindow},
                              {"CreateWindowL", GuiLib::CreateWindowL},
                              {"CreateButton", GuiLib::CreateButton},
                              {"CreateButtonL", GuiLib::CreateButtonL},
                              {"CreateText", GuiLib::CreateText},
                              {"CreateTextL", GuiLib::CreateTextL},
                              {"CreateTextInput", GuiLib::CreateTextInput},
                              {"CreateTextInputL", GuiLib::CreateTextInputL},
                              {"CreateSliderVertical", GuiLib::CreateSliderVertical},
                              {"CreateSliderVerticalL", GuiLib::CreateSliderVerticalL},
                              {"ElementSetActive", GuiLib::ElementSetActive},
                              {"ElementSetRect", GuiLib::ElementSetRect},
                              {"ElementSetPosition", GuiLib::ElementSetPosition},
                              {"ElementGetX", GuiLib::ElementGetX},
                              {"ElementGetY", GuiLib::ElementGetY},
                              {"ElementGetWidth", GuiLib::ElementGetWidth},
                              {"ElementGetHeight", GuiLib::ElementGetHeight},
                              {"ElementToForeground", GuiLib::ElementToForeground},
                              {"WindowSetCaption", GuiLib::WindowSetCaption},
                              {"WindowSetCaptionL", GuiLib::WindowSetCaptionL},
                              {"ButtonSetOnPress", GuiLib::ButtonSetOnPress},
                              {"ButtonSetCaption", GuiLib::ButtonSetCaption},
                              {"ButtonSetCaptionL", GuiLib::ButtonSetCaptionL},
                              {"TextSetColor", GuiLib::TextSetColor},
                              {"TextSetCaption", GuiLib::TextSetCaption},
                              {"TextSetCaptionL", GuiLib::TextSetCaptionL},
                              {"TextInputSetOnChange", GuiLib::TextInputSetOnChange},
                              {"TextInputSetOnLooseFocus", GuiLib::TextInputSetOnLooseFocus},
                              {"TextInputSetCaption", GuiLib::TextInputSetCaption},
                              {"TextInputSetCaptionL", GuiLib::TextInputSetCaptionL},
                              {"TextInputGetCaption", GuiLib::TextInputGetCaption},
                              {"SliderVerticalSetOnChange", GuiLib::SliderVerticalSetOnChange},
                              {"SliderVerticalSetValue", GuiLib::SliderVerticalSetValue},
                              {"SliderVerticalGetValue", GuiLib::SliderVerticalGetValue},
                              {"SliderVerticalSetMinMax", GuiLib::SliderVerticalSetMinMax},
                              {nullptr, nullptr}};

// ---- checks: each raises its text, joined with the function's name ----

void Count(lua_State* L, int pCount, const std::string& pName, bool pExpecting) {
    if (lua_gettop(L) == pCount)
        return;
    std::string text = Texts::Count + pName;
    if (pExpecting)
        text += Texts::Expecting + std::to_string(pCount);
    Fail(L, text.c_str());
}

void Arg(lua_State* L, int pIndex, ArgKind pKind, const std::string& pName) {
    if (IsKind(L, pIndex, pKind))
        return;
    const char* what = pKind == Number ? Texts::IsNumber : pKind == String ? Texts::IsString : Texts::IsBoolean;
    const std::string text = Texts::Argument + std::to_string(pIndex) + what + pName;
    Fail(L, text.c_str());
}

void Numbers(lua_State* L, int pFirst, int pLast, const std::string& pName) {
    for (int i = pFirst; i <= pLast; ++i)
        Arg(L, i, Number, pName);
}

void Check(lua_State* L, bool pOk, const std::string& pText) {
    if (!pOk)
        Fail(L, pText.c_str());
}

sys::LanguageFile& Language(lua_State* L, const char* pText = Texts::NoLanguageFile) {
    if (!GuiLib::_LanguageFile)
        Fail(L, pText);
    return *GuiLib::_LanguageFile;
}

// The text of argument pIndex: UTF-8 decoded, or for an L function the language file's
// text of that key.
std::wstring TextArg(lua_State* L, int pIndex, bool pLanguage) {
    const std::string text = ToText(L, pIndex);
    if (pLanguage)
        return GuiLib::_LanguageFile->GetString(text.c_str());
    return sys::Widen(text);
}

std::string ExceptionFormat(const std::string& pName) { return Texts::Exception + pName; }

template <typename Payload, typename Fill>
void SendTo(lua_State* L, msgr::Signal* pSignal, const std::string& pName, Fill&& pFill) {
    const std::string format = ExceptionFormat(pName);
    Send<Payload>(L, pSignal, format.c_str(), pFill);
}

int PushId(lua_State* L, int pId) {
    lua_pushnumber(L, pId);
    return 1;
}

// ---- element creation ----

int Window(lua_State* L, bool pLanguage) {
    const std::string name = pLanguage ? "CreateWindowL" : "CreateWindow";
    Count(L, 8, name, true);
    for (int i = 1; i <= 5; ++i)
        Check(L, IsKind(L, i, Number), Texts::Argument + std::to_string(i) + Texts::Of + name + Texts::OfNumber);
    Check(L, IsKind(L, 6, Boolean), std::string(Texts::Argument) + "6" + Texts::Of + name + Texts::OfBoolean);
    Check(L, IsKind(L, 7, Number), std::string(Texts::Argument) + "7" + Texts::Of + name + Texts::OfNumber);
    Check(L, IsKind(L, 8, String), std::string(Texts::Argument) + "8" + Texts::Of + name + Texts::OfString);
    if (pLanguage)
        Language(L, Texts::NoLanguageFileWindow);
    int id = -2;
    SendTo<msgr::MsgGuiCreateWindow>(L, GuiLib::_GuiCreateWindow, name, [&](msgr::MsgGuiCreateWindow& m) {
        m._Id = &id;
        m._Parent = ToInt(L, 1);
        m._X = ToInt(L, 2);
        m._Y = ToInt(L, 3);
        m._Width = ToInt(L, 4);
        m._Height = ToInt(L, 5);
        m._Flag = ToBool(L, 6);
        m._Style = ToInt(L, 7);
        m._Caption = TextArg(L, 8, pLanguage);
    });
    return PushId(L, id);
}

int Button(lua_State* L, bool pLanguage) {
    const std::string name = pLanguage ? "CreateButtonL" : "CreateButton";
    Count(L, 8, name, true);
    Numbers(L, 1, 7, name);
    Check(L, IsKind(L, 8, String), Texts::Arguemnt8String + name);
    if (pLanguage)
        Language(L);
    int id = -2;
    SendTo<msgr::MsgGuiCreateButton>(L, GuiLib::_GuiCreateButton, name, [&](msgr::MsgGuiCreateButton& m) {
        m._Id = &id;
        m._Parent = ToInt(L, 1);
        m._X = ToInt(L, 2);
        m._Y = ToInt(L, 3);
        m._Width = ToInt(L, 4);
        m._Height = ToInt(L, 5);
        m._Style = ToInt(L, 6);
        m._Style2 = ToInt(L, 7);
        m._Caption = TextArg(L, 8, pLanguage);
    });
    return PushId(L, id);
}

int Text(lua_State* L, bool pLanguage) {
    const std::string name = pLanguage ? "CreateTextL" : "CreateText";
    Count(L, 5, name, true);
    Numbers(L, 1, 4, name);
    Arg(L, 5, String, name);
    if (pLanguage)
        Language(L);
    int id = -2;
    SendTo<msgr::MsgGuiCreateText>(L, GuiLib::_GuiCreateText, name, [&](msgr::MsgGuiCreateText& m) {
        m._Id = &id;
        m._Parent = ToInt(L, 1);
        m._X = ToInt(L, 2);
        m._Y = ToInt(L, 3);
        m._Font = ToInt(L, 4);
        m._Text = TextArg(L, 5, pLanguage);
    });
    return PushId(L, id);
}

int TextInput(lua_State* L, bool pLanguage) {
    const std::string name = pLanguage ? "CreateTextInputL" : "CreateTextInput";
    Count(L, 9, name, true);
    Numbers(L, 1, 8, name);
    Arg(L, 9, String, name);
    Check(L, ToInt(L, 8) >= 1, Texts::Arg8Positive + name);
    if (pLanguage)
        Language(L);
    int id = -2;
    SendTo<msgr::MsgGuiCreateTextInput>(L, GuiLib::_GuiCreateTextInput, name, [&](msgr::MsgGuiCreateTextInput& m) {
        m._Id = &id;
        m._Parent = ToInt(L, 1);
        m._X = ToInt(L, 2);
        m._Y = ToInt(L, 3);
        m._Width = ToInt(L, 4);
        m._Height = ToInt(L, 5);
        m._Style = ToInt(L, 6);
        m._Style2 = ToInt(L, 7);
        m._MaxLength = ToInt(L, 8);
        m._Text = TextArg(L, 9, pLanguage);
    });
    return PushId(L, id);
}

int Slider(lua_State* L, bool pLanguage) {
    const std::string name = pLanguage ? "CreateSliderVerticalL" : "CreateSliderVertical";
    Count(L, 10, name, true);
    Numbers(L, 1, 9, name);
    Arg(L, 10, String, name);
    // "not greater" refuses NaN as well.
    Check(L, lua_tonumber(L, 6) > lua_tonumber(L, 5), Texts::MinMax + name);
    if (pLanguage)
        Language(L);
    int id = -2;
    SendTo<msgr::MsgGuiCreateSliderVertical>(
        L, GuiLib::_GuiCreateSliderVertical, name, [&](msgr::MsgGuiCreateSliderVertical& m) {
            m._Id = &id;
            m._Parent = ToInt(L, 1);
            m._X = ToInt(L, 2);
            m._Y = ToInt(L, 3);
            m._Length = ToInt(L, 4);
            m._Min = ToFloat(L, 5);
            m._Max = ToFloat(L, 6);
            m._Style = ToInt(L, 7);
            m._ThumbStyle = ToInt(L, 8);
            m._ThumbStyle2 = ToInt(L, 9);
            m._Caption = TextArg(L, 10, pLanguage);
        });
    return PushId(L, id);
}

// ---- element getters ----

template <typename Payload>
int GetInt(lua_State* L, msgr::Signal* pSignal, const char* pName, int* Payload::*pOut) {
    Count(L, 1, pName, false);
    Arg(L, 1, Number, pName);
    int value = 0;
    SendTo<Payload>(L, pSignal, pName, [&](Payload& m) {
        m._Element = ToInt(L, 1);
        m.*pOut = &value;
    });
    lua_pushnumber(L, value);
    return 1;
}

// ---- captions ----

template <typename Payload>
int Caption(lua_State* L, msgr::Signal* pSignal, const char* pName, bool pLanguage, bool pExpecting,
            std::wstring Payload::*pField) {
    Count(L, 2, pName, pExpecting);
    Arg(L, 1, Number, pName);
    Arg(L, 2, String, pName);
    if (pLanguage)
        Language(L);
    SendTo<Payload>(L, pSignal, pName, [&](Payload& m) {
        m._Element = ToInt(L, 1);
        m.*pField = TextArg(L, 2, pLanguage);
    });
    return 0;
}

// ---- callbacks ----

// Binds the Lua global function named by argument 2 to the element's callback of one kind.
// The new binder is filed only after the element took its callback; on a refusal it is
// freed and the earlier binder stays filed.
template <typename Payload>
int Bind(lua_State* L, msgr::Signal* pSignal, const char* pName, GuiLib::BinderMap& pMap, int pFirstNumber) {
    const int id = ToInt(L, 1);
    std::unique_ptr<GuiEventBinder> binder;
    Protect(L, ExceptionFormat(pName).c_str(), [&] {
        binder.reset(new GuiEventBinder(GuiLib::_Messager, ToText(L, 2).c_str()));
        return 0;
    });
    for (int i = pFirstNumber; i <= lua_gettop(L); ++i)
        binder->_Args.push_back(lua_tonumber(L, i));
    GuiEventBinder* fire = binder.get();
    SendTo<Payload>(L, pSignal, pName, [&](Payload& m) {
        m._Element = id;
        m._Callback = boost::bind(&GuiEventBinder::Fire, fire);
    });
    pMap[id] = std::move(binder);  // frees the binder filed before, which nothing calls now
    return 0;
}

}  // namespace

void GuiLib::Init(msgr::Messager* pMessager) {
    // Every look-up first (an unknown name or a payload class other than the registered one
    // throws the messenger's NyException before anything is kept), then the signals are kept.
#define NY_GUI_SIGNAL_LOOKUP(Name) msgr::Signal* const Name = msgr::GetSignal<msgr::Msg##Name>(pMessager);
    NY_GUI_LIB_SIGNALS(NY_GUI_SIGNAL_LOOKUP)
#undef NY_GUI_SIGNAL_LOOKUP
#define NY_GUI_SIGNAL_KEEP(Name) _##Name = Name;
    NY_GUI_LIB_SIGNALS(NY_GUI_SIGNAL_KEEP)
#undef NY_GUI_SIGNAL_KEEP
    _Messager = pMessager;
}

void GuiLib::AddLib(lua_State* pState) {
    luaL_register(pState, "gui", Functions);
    lua_pop(pState, 1);
}

void GuiLib::Reset() {
    _LanguageFile.reset();
    _OnPressBinders.clear();
    _OnChangeBinders.clear();
    _OnLooseFocusBinders.clear();
}

int GuiLib::GetFont(lua_State* L) {
    const char* name = "GetFont";
    Count(L, 1, name, true);
    Arg(L, 1, String, name);
    int id = -1;
    SendTo<msgr::MsgGuiGetFont>(L, _GuiGetFont, name, [&](msgr::MsgGuiGetFont& m) {
        m._Id = &id;
        m._Name = ToText(L, 1);
    });
    return PushId(L, id);
}

int GuiLib::LoadLanguageFile(lua_State* L) {
    const char* name = "LoadLanguageFile";
    Count(L, 1, name, true);
    Arg(L, 1, String, name);
    Check(L, !_LanguageFile, Texts::LanguageFileLoaded);
    const std::string path = ToText(L, 1);
    std::unique_ptr<sys::LanguageFile> file(new sys::LanguageFile);
    Protect(L, ExceptionFormat(name).c_str(), [&] {
        file->LoadFile(path.c_str());
        return 0;
    });
    SendTo<msgr::MsgGuiAddCharsToFonts>(L, _GuiAddCharsToFonts, name,
                                        [&](msgr::MsgGuiAddCharsToFonts& m) { m._Chars = file->GetAllChars(); });
    _LanguageFile = std::move(file);
    return 0;
}

int GuiLib::CloseLanguageFile(lua_State* L) {
    Check(L, _LanguageFile != nullptr, Texts::NoLanguageFileLoaded);
    _LanguageFile.reset();
    return 0;
}

int GuiLib::SetErrorMessageL(lua_State* L) {
    const char* name = "SetErrorMessageL";
    sys::LanguageFile& file = Language(L, Texts::NoLanguageFileLoaded);
    Count(L, 1, name, true);
    Arg(L, 1, String, name);
    ErrorMessage.Set(file.GetString(ToText(L, 1).c_str()));
    return 0;
}

int GuiLib::SetActive(lua_State* L) {
    const char* name = "SetActive";
    Count(L, 1, name, true);
    Arg(L, 1, Boolean, name);
    SendTo<msgr::MsgGuiSetActive>(L, _GuiSetActive, name, [&](msgr::MsgGuiSetActive& m) { m._Active = ToBool(L, 1); });
    return 0;
}

int GuiLib::DeleteElement(lua_State* L) {
    const char* name = "DeleteElement";
    Count(L, 1, name, true);
    Arg(L, 1, Number, name);
    const int id = ToInt(L, 1);
    auto drop = [id] {
        _OnPressBinders.erase(id);
        _OnChangeBinders.erase(id);
        _OnLooseFocusBinders.erase(id);
    };
    // The binders go only once the element is gone (or when the id names no element): an
    // element that refuses to be deleted keeps calling its binders.
    Protect(L, ExceptionFormat(name).c_str(), [&] {
        boost::shared_ptr<msgr::MsgGuiDeleteElement> payload = boost::make_shared<msgr::MsgGuiDeleteElement>();
        payload->_Element = id;
        msgr::MessagePtr message(payload);
        try {
            (*_GuiDeleteElement)(&message);
        } catch (const NyException& e) {
            if (e._Message == "Invalid GuiElement-Id")
                drop();
            throw;
        }
        return 0;
    });
    drop();
    return 0;
}

int GuiLib::CreateWindow(lua_State* L) { return Window(L, false); }
int GuiLib::CreateWindowL(lua_State* L) { return Window(L, true); }
int GuiLib::CreateButton(lua_State* L) { return Button(L, false); }
int GuiLib::CreateButtonL(lua_State* L) { return Button(L, true); }
int GuiLib::CreateText(lua_State* L) { return Text(L, false); }
int GuiLib::CreateTextL(lua_State* L) { return Text(L, true); }
int GuiLib::CreateTextInput(lua_State* L) { return TextInput(L, false); }
int GuiLib::CreateTextInputL(lua_State* L) { return TextInput(L, true); }
int GuiLib::CreateSliderVertical(lua_State* L) { return Slider(L, false); }
int GuiLib::CreateSliderVerticalL(lua_State* L) { return Slider(L, true); }

int GuiLib::ElementSetActive(lua_State* L) {
    const char* name = "ElementSetActive";
    Count(L, 2, name, false);
    Arg(L, 1, Number, name);
    Arg(L, 2, Boolean, name);
    SendTo<msgr::MsgGuiElementSetActive>(L, _GuiElementSetActive, name, [&](msgr::MsgGuiElementSetActive& m) {
        m._Element = ToInt(L, 1);
        m._Active = ToBool(L, 2);
    });
    return 0;
}

int GuiLib::ElementSetRect(lua_State* L) {
    const char* name = "ElementSetRect";
    Count(L, 5, name, false);
    Numbers(L, 1, 5, name);
    SendTo<msgr::MsgGuiElementSetRect>(L, _GuiElementSetRect, name, [&](msgr::MsgGuiElementSetRect& m) {
        m._Element = ToInt(L, 1);
        m._X = ToInt(L, 2);
        m._Y = ToInt(L, 3);
        m._Width = ToInt(L, 4);
        m._Height = ToInt(L, 5);
    });
    return 0;
}

int GuiLib::ElementSetPosition(lua_State* L) {
    const char* name = "ElementSetPosition";
    Count(L, 3, name, false);
    Numbers(L, 1, 3, name);
    SendTo<msgr::MsgGuiElementSetPosition>(L, _GuiElementSetPosition, name, [&](msgr::MsgGuiElementSetPosition& m) {
        m._Element = ToInt(L, 1);
        m._X = ToInt(L, 2);
        m._Y = ToInt(L, 3);
    });
    return 0;
}

int GuiLib::ElementGetX(lua_State* L) {
    return GetInt<msgr::MsgGuiElementGetX>(L, _GuiElementGetX, "ElementGetX", &msgr::MsgGuiElementGetX::_X);
}
int GuiLib::ElementGetY(lua_State* L) {
    return GetInt<msgr::MsgGuiElementGetY>(L, _GuiElementGetY, "ElementGetY", &msgr::MsgGuiElementGetY::_Y);
}
int GuiLib::ElementGetWidth(lua_State* L) {
    return GetInt<msgr::MsgGuiElementGetWidth>(L, _GuiElementGetWidth, "ElementGetWidth",
                                               &msgr::MsgGuiElementGetWidth::_Width);
}
int GuiLib::ElementGetHeight(lua_State* L) {
    return GetInt<msgr::MsgGuiElementGetHeight>(L, _GuiElementGetHeight, "ElementGetHeight",
                                                &msgr::MsgGuiElementGetHeight::_Height);
}

int GuiLib::ElementToForeground(lua_State* L) {
    const char* name = "ElementToForeground";
    Count(L, 1, name, true);
    CheckArg(L, 1, Number, Texts::ToForegroundArg1);
    SendTo<msgr::MsgGuiElementToForeground>(L, _GuiElementToForeground, name,
                                            [&](msgr::MsgGuiElementToForeground& m) { m._Element = ToInt(L, 1); });
    return 0;
}

int GuiLib::WindowSetCaption(lua_State* L) {
    return Caption<msgr::MsgGuiWindowSetCaption>(L, _GuiWindowSetCaption, "WindowSetCaption", false, false,
                                                 &msgr::MsgGuiWindowSetCaption::_Caption);
}
int GuiLib::WindowSetCaptionL(lua_State* L) {
    return Caption<msgr::MsgGuiWindowSetCaption>(L, _GuiWindowSetCaption, "WindowSetCaptionL", true, false,
                                                 &msgr::MsgGuiWindowSetCaption::_Caption);
}
int GuiLib::ButtonSetCaption(lua_State* L) {
    return Caption<msgr::MsgGuiButtonSetCaption>(L, _GuiButtonSetCaption, "ButtonSetCaption", false, false,
                                                 &msgr::MsgGuiButtonSetCaption::_Caption);
}
int GuiLib::ButtonSetCaptionL(lua_State* L) {
    return Caption<msgr::MsgGuiButtonSetCaption>(L, _GuiButtonSetCaption, "ButtonSetCaptionL", true, false,
                                                 &msgr::MsgGuiButtonSetCaption::_Caption);
}
int GuiLib::TextSetCaption(lua_State* L) {
    return Caption<msgr::MsgGuiTextSetCaption>(L, _GuiTextSetCaption, "TextSetCaption", false, true,
                                               &msgr::MsgGuiTextSetCaption::_Text);
}
int GuiLib::TextSetCaptionL(lua_State* L) {
    return Caption<msgr::MsgGuiTextSetCaption>(L, _GuiTextSetCaption, "TextSetCaptionL", true, true,
                                               &msgr::MsgGuiTextSetCaption::_Text);
}
int GuiLib::TextInputSetCaption(lua_State* L) {
    return Caption<msgr::MsgGuiTextInputSetCaption>(L, _GuiTextInputSetCaption, "TextInputSetCaption", false, false,
                                                    &msgr::MsgGuiTextInputSetCaption::_Text);
}
int GuiLib::TextInputSetCaptionL(lua_State* L) {
    return Caption<msgr::MsgGuiTextInputSetCaption>(L, _GuiTextInputSetCaption, "TextInputSetCaptionL", true, false,
                                                    &msgr::MsgGuiTextInputSetCaption::_Text);
}

int GuiLib::TextSetColor(lua_State* L) {
    const char* name = "TextSetColor";
    Count(L, 2, name, true);
    Arg(L, 1, Number, name);
    CheckArg(L, 2, Vec4Arg, Texts::TextSetColorArg2);
    SendTo<msgr::MsgGuiTextSetColor>(L, _GuiTextSetColor, name, [&](msgr::MsgGuiTextSetColor& m) {
        const float* c = ToVec4(L, 2);
        m._Element = ToInt(L, 1);
        m._Color = Vec4(c[0], c[1], c[2], c[3]);
    });
    return 0;
}

int GuiLib::TextInputGetCaption(lua_State* L) {
    const char* name = "TextInputGetCaption";
    Count(L, 1, name, true);
    Arg(L, 1, Number, name);
    std::wstring text;
    SendTo<msgr::MsgGuiTextInputGetCaption>(L, _GuiTextInputGetCaption, name,
                                            [&](msgr::MsgGuiTextInputGetCaption& m) {
                                                m._Element = ToInt(L, 1);
                                                m._Text = &text;
                                            });
    // UTF-8, whatever the process locale is.
    const std::string narrow = sys::Narrow(text);
    if (narrow.empty())
        lua_pushnil(L);
    else
        lua_pushlstring(L, narrow.data(), narrow.size());
    return 1;
}

int GuiLib::SliderVerticalSetValue(lua_State* L) {
    const char* name = "SliderVerticalSetValue";
    Count(L, 2, name, false);
    Numbers(L, 1, 2, name);
    SendTo<msgr::MsgGuiSliderVerticalSetValue>(L, _GuiSliderVerticalSetValue, name,
                                               [&](msgr::MsgGuiSliderVerticalSetValue& m) {
                                                   m._Element = ToInt(L, 1);
                                                   m._Value = ToFloat(L, 2);
                                               });
    return 0;
}

int GuiLib::SliderVerticalGetValue(lua_State* L) {
    const char* name = "SliderVerticalGetValue";
    Count(L, 1, name, false);
    Arg(L, 1, Number, name);
    float value = 0;
    SendTo<msgr::MsgGuiSliderVerticalGetValue>(L, _GuiSliderVerticalGetValue, name,
                                               [&](msgr::MsgGuiSliderVerticalGetValue& m) {
                                                   m._Element = ToInt(L, 1);
                                                   m._Value = &value;
                                               });
    lua_pushnumber(L, value);
    return 1;
}

int GuiLib::SliderVerticalSetMinMax(lua_State* L) {
    const char* name = "SliderVerticalSetMinMax";
    Count(L, 3, name, false);
    Numbers(L, 1, 3, name);
    Check(L, lua_tonumber(L, 3) > lua_tonumber(L, 2), Texts::MinMax + std::string(name));
    SendTo<msgr::MsgGuiSliderVerticalSetMinMax>(L, _GuiSliderVerticalSetMinMax, name,
                                                [&](msgr::MsgGuiSliderVerticalSetMinMax& m) {
                                                    m._Element = ToInt(L, 1);
                                                    m._Min = ToFloat(L, 2);
                                                    m._Max = ToFloat(L, 3);
                                                });
    return 0;
}

int GuiLib::ButtonSetOnPress(lua_State* L) {
    const char* name = "ButtonSetOnPress";
    if (lua_gettop(L) < 2)
        Fail(L, (Texts::Count + std::string(name)).c_str());
    Arg(L, 1, Number, name);
    Arg(L, 2, String, name);
    for (int i = 3; i <= lua_gettop(L); ++i)
        if (!lua_isnumber(L, i))
            luaL_error(L, Texts::OnPressArgs, i);
    return Bind<msgr::MsgGuiButtonSetOnPress>(L, _GuiButtonSetOnPress, name, _OnPressBinders, 3);
}

int GuiLib::TextInputSetOnChange(lua_State* L) {
    const char* name = "TextInputSetOnChange";
    Count(L, 2, name, false);
    Arg(L, 1, Number, name);
    Arg(L, 2, String, name);
    return Bind<msgr::MsgGuiTextInputSetOnChange>(L, _GuiTextInputSetOnChange, name, _OnChangeBinders, 3);
}

int GuiLib::TextInputSetOnLooseFocus(lua_State* L) {
    const char* name = "TextInputSetOnLooseFocus";
    Count(L, 2, name, false);
    Arg(L, 1, Number, name);
    Arg(L, 2, String, name);
    return Bind<msgr::MsgGuiTextInputSetOnLooseFocus>(L, _GuiTextInputSetOnLooseFocus, name, _OnLooseFocusBinders, 3);
}

int GuiLib::SliderVerticalSetOnChange(lua_State* L) {
    const char* name = "SliderVerticalSetOnChange";
    Count(L, 2, name, true);
    CheckArg(L, 1, Number, Texts::SliderOnChangeArg1);
    Arg(L, 2, String, name);
    return Bind<msgr::MsgGuiSliderVerticalSetOnChange>(L, _GuiSliderVerticalSetOnChange, name, _OnChangeBinders, 3);
}

}  // namespace lua
