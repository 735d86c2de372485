#pragma once
// The binding kit of the script API libraries (renderer, gui, sound, shader): one list per
// library, and one Call object that every Lua function of every library works with.
//
// A library's list names, row by row, its Lua functions and the messages they send. From it
// NY_API_LIBRARY (in the class) and NY_API_LIBRARY_DEFINITIONS (in the library's .cpp)
// generate the signal cache (looked up and class-checked by Init, an index Sig<Message> per
// message), each function's declaration and its registration, and each function's name and
// exception text. Row kinds:
//
//   SEND(Function, Message, Form)        a Lua function and the message it sends, whose
//                                        payload class is msgr::Msg<Message>
//   SEND_EMPTY(Function, Message, Form)  the same for a message without payload
//   TWIN(Function, Message, Form)        SEND for Function and for its language twin
//                                        Function##L, which takes language-file keys where
//                                        Function takes visible texts (same body, see Call)
//   CLOSURE(Function, Message, Form)     SEND for a function that AddLib registers itself, as
//                                        a closure
//   FUNCTION(Function, Form)             a Lua function whose messages have rows of their
//                                        own, or that sends none
//   MESSAGE(Message)                     a message that functions of other rows send
//
// Signals are looked up in the order of the rows that name messages, functions registered
// in the order of the rows that name functions. Form picks the text that a handler's
// NyException becomes: NY_EXCEPTION_<Form>(name), P and N below (a library may add its own;
// NONE for functions that send nothing).
//
// A row declares the function, Function(lua_State* pState), which its library registers with
// Lua. The body, written in the library's .cpp, first makes its Call from the state and the
// function's row, Fn<Function>:
//
//   SEND(GetShaderConstant, GetShaderConstant, P)                        // the list row
//
//   int RendererLib::GetShaderConstant(lua_State* pState) {              // the body
//       const Call call(pState, FnGetShaderConstant);
//       call.Count(1);                   // "Wrong number of arguments calling GetShaderConstant"
//       call.Arg(1, api::String, RendererLibTexts::GetShaderConstantArg1);  // an irregular text
//       int id = -1;                                                     // preset out-value
//       call.Send([&](msgr::MsgGetShaderConstant& pMsg) {                // the class picks the signal
//           pMsg._Name = call.Text(1);
//           pMsg._Id = &id;
//       });
//       return call.Push(id);
//   }
//
// A TWIN row's two functions are generated: each makes the Call of its own row and runs the
// one body Function(const Call& pCall), which tells them apart by pCall.Language().
//
// Checks without a text raise the text generated from the function's name; a check given a
// text (from the library's table of irregular texts) raises that one. Every failed check
// raises a Lua error at once (luaL_error), so nothing after it runs.
//
// Checking and reading arguments runs no Lua: a number read as text is written by the kit
// (lua::ReadText), not turned into a string in place, whose allocation could run the script's
// __gc finalizers, and with them any library function. A body still reads and converts every
// argument before it looks up an engine object it reads (the language file, say), and copies
// what it needs out of the engine before it pushes its results: pushing allocates.
#include <climits>
#include <cstdlib>
#include <string>
#include <type_traits>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <lua.hpp>

#include "core/Messager.h"
#include "core/RegularFile.h"
#include "script/CustomType.h"
#include "script/LuaError.h"
#include "script/LuaText.h"

// The two exception forms that name the function: "calling" after a blank, or after a blank,
// a line feed and a blank. Their two %s receive the exception's message and its where-text.
#define NY_EXCEPTION_P(F) "Exception: '%s' in '%s' calling " F
#define NY_EXCEPTION_N(F) "Exception: '%s' in '%s' \n calling " F
// A function that sends nothing raises no exception text.
#define NY_EXCEPTION_NONE(F) nullptr

namespace lua {
namespace api {

// What an argument must be.
enum ArgKind {
    Number,   // lua_isnumber: a numeric string passes
    String,   // lua_isstring: a number passes and is read as its text
    Boolean,  // true or false only
    Vec2Arg,
    Vec3Arg,
    Vec4Arg,
    Mat3Arg,
    Mat4Arg
};

inline bool IsKind(lua_State* pState, int pIndex, ArgKind pKind) {
    switch (pKind) {
    case Number:
        return lua_isnumber(pState, pIndex) != 0;
    case String:
        return lua_isstring(pState, pIndex) != 0;
    case Boolean:
        return lua_type(pState, pIndex) == LUA_TBOOLEAN;
    case Vec2Arg:
        return IsVec2(pState, pIndex);
    case Vec3Arg:
        return IsVec3(pState, pIndex);
    case Vec4Arg:
        return IsVec4(pState, pIndex);
    case Mat3Arg:
        return IsMat3(pState, pIndex);
    case Mat4Arg:
        return IsMat4(pState, pIndex);
    }
    return false;
}

// The word that generated texts use for a kind ("Argument 3 has to be a vec4 calling ...").
inline const char* KindWord(ArgKind pKind) {
    static const char* const words[] = {"number", "string", "boolean", "vec2", "vec3", "vec4", "mat3", "mat4"};
    return words[pKind];
}

// Raises pText as it stands (it is never used as a format).
[[noreturn]] inline void Fail(lua_State* pState, const char* pText) {
    luaL_error(pState, "%s", pText);
    std::abort();  // not reached: luaL_error does not return
}

// An integer argument as lua_tointeger reads it; numbers beyond the range of int are held
// at its ends (and NaN gives INT_MIN), so that no large number wraps round to a valid id.
inline int ToInt(lua_State* pState, int pIndex) {
    const lua_Number n = lua_tonumber(pState, pIndex);
    if (n != n)
        return INT_MIN;
    if (n >= static_cast<lua_Number>(INT_MAX))
        return INT_MAX;
    if (n <= static_cast<lua_Number>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(lua_tointeger(pState, pIndex));
}

inline float ToFloat(lua_State* pState, int pIndex) { return static_cast<float>(lua_tonumber(pState, pIndex)); }

inline bool ToBool(lua_State* pState, int pIndex) { return lua_toboolean(pState, pIndex) != 0; }

// The text of a string or number argument (checked before), zero bytes included; a number
// is written as Lua writes it and stays a number on the stack (no Lua runs, see
// lua::ReadText). Anything else raises pText.
inline std::string ToText(lua_State* pState, int pIndex, const char* pText = "string expected") {
    std::string text;
    if (!ReadText(pState, pIndex, text))
        Fail(pState, pText);
    return text;
}

// The text of a string or number argument that the engine uses as a C string (a label, a
// GL name, shader source): taken whole, and refused with a Lua error naming the argument's
// number and the function when it holds a zero byte, which would cut it short where it is
// used.
inline std::string ToCText(lua_State* pState, int pIndex, const char* pFunction) {
    std::string text = ToText(pState, pIndex);
    if (text.find('\0') != std::string::npos)
        luaL_error(pState, "Argument %d contains a zero byte calling %s", pIndex, pFunction);
    return text;
}

// A string or number argument shown in an error text: its whole text, a zero byte
// inside written as "\0", so that the text shows what the script gave.
inline std::string ShownText(lua_State* pState, int pIndex) {
    std::string text;
    return ReadText(pState, pIndex, text) ? sys::PrintablePath(text) : std::string();
}

// One spare payload of each class per thread, so that a library call costs no heap
// allocation. A payload is handed out with every field at its default; it comes back only
// when no handler kept a reference to it (otherwise the handler keeps it, and the next call
// makes a new one). A call made from inside a handler finds the spare taken and makes its own.
template <typename Payload>
class SparePayload {
public:
    static boost::shared_ptr<Payload> Take() {
        boost::shared_ptr<Payload> payload;
        payload.swap(Spare());
        if (!payload)
            return boost::make_shared<Payload>();
        *payload = Payload();
        return payload;
    }

    static void GiveBack(boost::shared_ptr<Payload>& pPayload) {
        if (pPayload.unique())
            Spare().swap(pPayload);
    }

private:
    static boost::shared_ptr<Payload>& Spare() {
        static thread_local boost::shared_ptr<Payload> spare;
        return spare;
    }
};

// A Lua function as its library's list names it.
struct Function {
    const char* _Name;       // its name in the library's table
    const char* _Exception;  // the format a handler's NyException becomes (see lua::Protect)
    bool _Language;          // a language twin: takes language-file keys for its texts
};

// The payload class of a fill function's parameter: void (Payload&).
template <typename Fill>
struct FillPayload : FillPayload<decltype(&Fill::operator())> {};
template <typename Lambda, typename Payload>
struct FillPayload<void (Lambda::*)(Payload&) const> {
    typedef Payload Type;
};

// One call of a library function (Library::Call in the library's class and its bodies): the
// calling state and the function's row. Library is the library's class, whose list gave it
// the signal cache and the function rows (NY_API_LIBRARY); it also has the text
// NotInitialised, raised by a send before Init.
template <typename Library>
class LibraryCall {
public:
    LibraryCall(lua_State* pState, int pFunction)
        : _State(pState), _Function(Library::Functions[pFunction]) {}

    lua_State* State() const { return _State; }
    const char* Name() const { return _Function._Name; }
    bool Language() const { return _Function._Language; }
    int Top() const { return lua_gettop(_State); }

    // ---- Argument count ----
    // Exactly pCount arguments, else "Wrong number of arguments calling <name>".
    void Count(int pCount) const { CountBetween(pCount, pCount, nullptr); }
    // The same text followed by ". Expecting <pCount>".
    void CountExpecting(int pCount) const {
        if (Top() != pCount)
            luaL_error(_State, "Wrong number of arguments calling %s. Expecting %d", Name(), pCount);
    }
    // At least pMin arguments, with the generated text.
    void CountAtLeast(int pMin) const { CountBetween(pMin, -1, nullptr); }
    // Exactly pCount arguments, else pText (null: the generated text).
    void Count(int pCount, const char* pText) const { CountBetween(pCount, pCount, pText); }
    // pMin to pMax arguments (pMax < 0: no upper bound), else pText (null: the generated text).
    void CountBetween(int pMin, int pMax, const char* pText) const {
        const int count = Top();
        if (count >= pMin && (pMax < 0 || count <= pMax))
            return;
        if (pText)
            Fail(pText);
        luaL_error(_State, "Wrong number of arguments calling %s", Name());
    }

    // ---- Argument kinds ----
    // Argument pIndex of kind pKind, else "Argument <i> has to be a <kind> calling <name>".
    void Arg(int pIndex, ArgKind pKind) const {
        if (!IsKind(_State, pIndex, pKind))
            luaL_error(_State, "Argument %d has to be a %s calling %s", pIndex, KindWord(pKind), Name());
    }
    // Argument pIndex of kind pKind, else pText (null: the generated text).
    void Arg(int pIndex, ArgKind pKind, const char* pText) const {
        pText ? Require(IsKind(_State, pIndex, pKind), pText) : Arg(pIndex, pKind);
    }
    // Arguments pFirst to pLast of kind pKind; the first that fails raises its generated text.
    void Args(int pFirst, int pLast, ArgKind pKind) const {
        for (int i = pFirst; i <= pLast; ++i)
            Arg(i, pKind);
    }
    // Arguments pFirst to pLast of kind pKind, else pText for any of them.
    void Args(int pFirst, int pLast, ArgKind pKind, const char* pText) const {
        for (int i = pFirst; i <= pLast; ++i)
            Arg(i, pKind, pText);
    }

    // ---- Other checks ----
    void Require(bool pOk, const char* pText) const {
        if (!pOk)
            Fail(pText);
    }
    [[noreturn]] void Fail(const char* pText) const { api::Fail(_State, pText); }

    // ---- Checks whose text is a pattern of a family of functions: pFormat's %s receives
    //      the function's name ----
    void RequireNamed(bool pOk, const char* pFormat) const {
        if (!pOk)
            luaL_error(_State, pFormat, Name());
    }
    void CountNamed(int pCount, const char* pFormat) const { RequireNamed(Top() == pCount, pFormat); }
    void ArgNamed(int pIndex, ArgKind pKind, const char* pFormat) const {
        RequireNamed(IsKind(_State, pIndex, pKind), pFormat);
    }
    void ArgsNamed(int pFirst, int pLast, ArgKind pKind, const char* pFormat) const {
        for (int i = pFirst; i <= pLast; ++i)
            ArgNamed(i, pKind, pFormat);
    }

    // ---- Reading arguments ----
    int Int(int pIndex) const { return ToInt(_State, pIndex); }
    float Float(int pIndex) const { return ToFloat(_State, pIndex); }
    bool Bool(int pIndex) const { return ToBool(_State, pIndex); }
    // The whole text, zero bytes included: for texts that the receiver keeps whole and for
    // names that it looks up whole (a name with a zero byte inside then names nothing).
    std::string Text(int pIndex) const { return ToText(_State, pIndex); }
    // The whole text, refused when it holds a zero byte: for texts used as C strings.
    std::string CText(int pIndex) const { return ToCText(_State, pIndex, Name()); }
    // The text as an error text shows it (zero bytes written as "\0").
    std::string Shown(int pIndex) const { return ShownText(_State, pIndex); }
    void Read(int pIndex, int& pValue) const { pValue = Int(pIndex); }
    void Read(int pIndex, float& pValue) const { pValue = Float(pIndex); }
    void Read(int pIndex, bool& pValue) const { pValue = Bool(pIndex); }
    void Read(int pIndex, std::string& pValue) const { pValue = Text(pIndex); }
    // Arguments 1, 2, ... into the fields pFields of pMsg, in order.
    template <typename Payload, typename... Types>
    void Read(Payload& pMsg, Types Payload::*... pFields) const {
        [[maybe_unused]] int index = 0;
        (Read(++index, pMsg.*pFields), ...);
    }

    // ---- Sending ----
    // The cached signal of Payload's message: a class that is not in the library's list does
    // not compile. Before Init it raises the library's NotInitialised text.
    template <typename Payload>
    msgr::Signal* Signal() const {
        return Cached(Library::IndexOf(static_cast<const Payload*>(nullptr)));
    }
    // The cached signal of a message without payload.
    msgr::Signal* Cached(typename Library::SignalIndex pIndex) const {
        if (!Library::_Messager)
            Fail(Library::NotInitialised);
        return Library::_Signals[pIndex];
    }

    // Runs pBody, turning a handler's exception into the function's exception text.
    template <typename Body>
    int Protect(Body&& pBody) const {
        return lua::Protect(_State, _Function._Exception, pBody);
    }

    // Sends one message whose class is pFill's parameter: pFill fills its inputs and points
    // its outputs at the caller's presets. The message is released (or kept as the spare)
    // before the function returns or raises.
    template <typename Fill>
    void Send(Fill&& pFill) const {
        typedef typename FillPayload<typename std::decay<Fill>::type>::Type Payload;
        msgr::Signal* signal = Signal<Payload>();
        Protect([&] {
            boost::shared_ptr<Payload> payload = SparePayload<Payload>::Take();
            pFill(*payload);
            msgr::Send(signal, payload);  // a class other than the name's registered one throws
            SparePayload<Payload>::GiveBack(payload);
            return 0;
        });
    }

    // Sends one message of class Payload whose fields pFields receive arguments 1, 2, ... in
    // order, each read as its field's type (int, float, bool or text).
    template <typename Payload, typename... Types>
    void SendArgs(Types Payload::*... pFields) const {
        Send([&](Payload& pMsg) { Read(pMsg, pFields...); });
    }
    // The same with the out-field pOut pointed at a local preset to pPreset: returns what the
    // handler wrote there.
    template <typename Result, typename Payload, typename... Types>
    Result SendArgsFor(Result pPreset, Result* Payload::*pOut, Types Payload::*... pFields) const {
        Result result = pPreset;
        Send([&](Payload& pMsg) {
            pMsg.*pOut = &result;
            Read(pMsg, pFields...);
        });
        return result;
    }

    // Sends a message that has no payload class, with a null argument.
    void SendEmpty(typename Library::SignalIndex pIndex) const {
        msgr::Signal* signal = Cached(pIndex);
        Protect([&] {
            msgr::SendNull(signal);
            return 0;
        });
    }

    // ---- Results: each pushes one value and returns 1, the count of results ----
    int Push(lua_Number pValue) const {
        lua_pushnumber(_State, pValue);
        return 1;
    }
    int PushBoolean(bool pValue) const {
        lua_pushboolean(_State, pValue);
        return 1;
    }
    // A text, or nil for an empty one.
    int PushTextOrNil(const std::string& pText) const {
        if (pText.empty())
            lua_pushnil(_State);
        else
            lua_pushlstring(_State, pText.data(), pText.size());
        return 1;
    }

private:
    lua_State* _State;
    const Function& _Function;
};

// Looks up every signal of Library's list (an unknown name or a payload class other than
// the registered one raises the messenger's NyException before anything is kept), then
// keeps them and the messenger.
template <typename Library>
void KeepSignals(msgr::Messager* pMessager) {
    msgr::Signal* signals[Library::SignalCount];
    Library::LookUpSignals(pMessager, signals);
    for (int i = 0; i < Library::SignalCount; ++i)
        Library::_Signals[i] = signals[i];
    Library::_Messager = pMessager;
}

}  // namespace api
}  // namespace lua

// ---- Generation from a library's list (see the top of this file) ----

// Expands LIST with the six row macros of one generator, WHAT_SEND to WHAT_MESSAGE.
#define NY_API_ROWS(LIST, WHAT) \
    LIST(WHAT##_SEND, WHAT##_SEND_EMPTY, WHAT##_TWIN, WHAT##_CLOSURE, WHAT##_FUNCTION, WHAT##_MESSAGE)

// The signal indexes, Sig<Message>, in look-up order.
#define NY_API_SIGNAL_INDEX_SEND(F, M, X) Sig##M,
#define NY_API_SIGNAL_INDEX_SEND_EMPTY(F, M, X) Sig##M,
#define NY_API_SIGNAL_INDEX_TWIN(F, M, X) Sig##M,
#define NY_API_SIGNAL_INDEX_CLOSURE(F, M, X) Sig##M,
#define NY_API_SIGNAL_INDEX_FUNCTION(F, X)
#define NY_API_SIGNAL_INDEX_MESSAGE(M) Sig##M,

// The message names, in look-up order.
#define NY_API_SIGNAL_NAME_SEND(F, M, X) ::msgr::MessageName<::msgr::Msg##M>::Value,
#define NY_API_SIGNAL_NAME_SEND_EMPTY(F, M, X) #M,
#define NY_API_SIGNAL_NAME_TWIN(F, M, X) NY_API_SIGNAL_NAME_SEND(F, M, X)
#define NY_API_SIGNAL_NAME_CLOSURE(F, M, X) NY_API_SIGNAL_NAME_SEND(F, M, X)
#define NY_API_SIGNAL_NAME_FUNCTION(F, X)
#define NY_API_SIGNAL_NAME_MESSAGE(M) NY_API_SIGNAL_NAME_SEND(, M, )

// The look-ups of Init: the payload class of each name is checked against its registered one.
#define NY_API_LOOK_UP_SEND(F, M, X) pSignals[Sig##M] = ::msgr::GetSignal<::msgr::Msg##M>(pMessager);
#define NY_API_LOOK_UP_SEND_EMPTY(F, M, X)               \
    pSignals[Sig##M] = pMessager->GetSignal(#M);         \
    ::msgr::CheckClass(pSignals[Sig##M], nullptr);
#define NY_API_LOOK_UP_TWIN(F, M, X) NY_API_LOOK_UP_SEND(F, M, X)
#define NY_API_LOOK_UP_CLOSURE(F, M, X) NY_API_LOOK_UP_SEND(F, M, X)
#define NY_API_LOOK_UP_FUNCTION(F, X)
#define NY_API_LOOK_UP_MESSAGE(M) NY_API_LOOK_UP_SEND(, M, )

// From a payload class to its signal index (Call::Signal); a class without a row has none.
#define NY_API_INDEX_OF_SEND(F, M, X) \
    static constexpr SignalIndex IndexOf(const ::msgr::Msg##M*) { return Sig##M; }
#define NY_API_INDEX_OF_SEND_EMPTY(F, M, X)
#define NY_API_INDEX_OF_TWIN(F, M, X) NY_API_INDEX_OF_SEND(F, M, X)
#define NY_API_INDEX_OF_CLOSURE(F, M, X) NY_API_INDEX_OF_SEND(F, M, X)
#define NY_API_INDEX_OF_FUNCTION(F, X)
#define NY_API_INDEX_OF_MESSAGE(M) NY_API_INDEX_OF_SEND(, M, )

// The function indexes, Fn<Function>, in registration order.
#define NY_API_FUNCTION_INDEX_SEND(F, M, X) Fn##F,
#define NY_API_FUNCTION_INDEX_SEND_EMPTY(F, M, X) Fn##F,
#define NY_API_FUNCTION_INDEX_TWIN(F, M, X) Fn##F, Fn##F##L,
#define NY_API_FUNCTION_INDEX_CLOSURE(F, M, X) Fn##F,
#define NY_API_FUNCTION_INDEX_FUNCTION(F, X) Fn##F,
#define NY_API_FUNCTION_INDEX_MESSAGE(M)

// Each function's name and exception text.
#define NY_API_FUNCTION_SEND(F, M, X) {#F, NY_EXCEPTION_##X(#F), false},
#define NY_API_FUNCTION_SEND_EMPTY(F, M, X) NY_API_FUNCTION_SEND(F, M, X)
#define NY_API_FUNCTION_TWIN(F, M, X) \
    {#F, NY_EXCEPTION_##X(#F), false}, {#F "L", NY_EXCEPTION_##X(#F "L"), true},
#define NY_API_FUNCTION_CLOSURE(F, M, X) NY_API_FUNCTION_SEND(F, M, X)
#define NY_API_FUNCTION_FUNCTION(F, X) NY_API_FUNCTION_SEND(F, , X)
#define NY_API_FUNCTION_MESSAGE(M)

// Each function (registered with Lua); a twin's two functions run its one body with their rows.
#define NY_API_DECLARE_SEND(F, M, X)                                            \
    static int F(lua_State* pState);
#define NY_API_DECLARE_SEND_EMPTY(F, M, X) NY_API_DECLARE_SEND(F, M, X)
#define NY_API_DECLARE_TWIN(F, M, X)                                            \
    static int F(lua_State* pState) { return F(Call(pState, Fn##F)); }          \
    static int F(const Call& pCall);                                            \
    static int F##L(lua_State* pState) { return F(Call(pState, Fn##F##L)); }
#define NY_API_DECLARE_CLOSURE(F, M, X) NY_API_DECLARE_SEND(F, M, X)
#define NY_API_DECLARE_FUNCTION(F, X) NY_API_DECLARE_SEND(F, , X)
#define NY_API_DECLARE_MESSAGE(M)

// The registration table's entries (closures are registered by AddLib).
#define NY_API_REGISTER_SEND(F, M, X) {#F, F},
#define NY_API_REGISTER_SEND_EMPTY(F, M, X) {#F, F},
#define NY_API_REGISTER_TWIN(F, M, X) {#F, F}, {#F "L", F##L},
#define NY_API_REGISTER_CLOSURE(F, M, X)
#define NY_API_REGISTER_FUNCTION(F, X) {#F, F},
#define NY_API_REGISTER_MESSAGE(M)

// Inside the class of a library whose list is LIST: the signal cache (SignalIndex,
// SignalNames, _Signals, _Messager, IndexOf, LookUpSignals), the function rows
// (FunctionIndex, Functions), the registration table Registry (ended by two nulls), and
// every function (and every twin's body).
#define NY_API_LIBRARY(Library, LIST)                                                   \
public:                                                                                 \
    typedef ::lua::api::LibraryCall<Library> Call;                                             \
    enum SignalIndex { NY_API_ROWS(LIST, NY_API_SIGNAL_INDEX) SignalCount };           \
    enum FunctionIndex { NY_API_ROWS(LIST, NY_API_FUNCTION_INDEX) FunctionCount };     \
    static const char* const SignalNames[SignalCount];                                  \
    static const ::lua::api::Function Functions[FunctionCount];                         \
    static const luaL_Reg Registry[];                                                   \
    static ::msgr::Messager* _Messager; /* null until Init: every send then refuses */  \
    static ::msgr::Signal* _Signals[SignalCount];                                       \
    NY_API_ROWS(LIST, NY_API_INDEX_OF)                                                  \
    static void LookUpSignals(::msgr::Messager* pMessager, ::msgr::Signal** pSignals) { \
        NY_API_ROWS(LIST, NY_API_LOOK_UP)                                               \
    }                                                                                   \
    NY_API_ROWS(LIST, NY_API_DECLARE)

// In the library's .cpp: the definitions of what NY_API_LIBRARY declared.
#define NY_API_LIBRARY_DEFINITIONS(Library, LIST)                                                  \
    ::msgr::Messager* Library::_Messager = nullptr;                                               \
    ::msgr::Signal* Library::_Signals[Library::SignalCount] = {};                                 \
    const char* const Library::SignalNames[Library::SignalCount] = {NY_API_ROWS(LIST, NY_API_SIGNAL_NAME)}; \
    const ::lua::api::Function Library::Functions[Library::FunctionCount] = {                      \
        NY_API_ROWS(LIST, NY_API_FUNCTION)};                                                       \
    const luaL_Reg Library::Registry[] = {NY_API_ROWS(LIST, NY_API_REGISTER){nullptr, nullptr}};

// In the .cpp of a library that needs nothing else at set-up: Init keeps the signals and the
// messenger, AddLib registers the table Table (the global of that name) from Registry.
#define NY_API_STANDARD_SET_UP(Library, Table)                                                 \
    void Library::Init(::msgr::Messager* pMessager) { ::lua::api::KeepSignals<Library>(pMessager); } \
    void Library::AddLib(lua_State* pState) {                                                   \
        luaL_register(pState, Table, Registry);                                                 \
        lua_pop(pState, 1);                                                                     \
    }
