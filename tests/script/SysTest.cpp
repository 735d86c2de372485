// The sys library, with small fake receivers for the globals, log and quit messages.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "core/NyException.h"
#include "core/messages/CoreMessages.h"
#include "core/messages/GlobalsMessages.h"

namespace {

// Answers the globals messages from a few variables of each type, as the globals manager
// does: the type code, then the address of the storage; unknown names raise.
struct FakeGlobals {
    // The fake storage: GetGlobal hands out the address of these members, so a test that changes
    // one after a look-up shows whether the library copied the value or kept the address.
    int _Int = 1;
    float _Float = 2.5f;
    float _Vec2[2] = {1, 2};
    float _Vec3[3] = {1, 2, 3};
    float _Vec4[4] = {1, 2, 3, 4};
    float _Mat3[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    float _Mat4[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The type codes match the Answer calls in Connect: 0 int, 1 float, 2 vec2, 3 vec3, 4 vec4, 5
    // mat3, 6 mat4. "Silent" has code 9, which no typed handler answers, so its look-up gets no
    // storage back; the GetGlobalUnanswered case expects the "Couldn't read" error for it.
    std::map<std::string, int> _Types = {{"NumberOfCores", 0}, {"ViewAngle", 1}, {"Pos2D", 2}, {"UnprojectInfo", 3},
                                         {"FontColor", 4},     {"NormalMatrix", 5}, {"ViewMatrix", 6}, {"Silent", 9}};
    // Every name Type is asked about, in order, including unknown ones. Both the type query and
    // the typed look-up go through Type, so one GetGlobal normally adds the name twice.
    std::vector<std::string> _Asked;

    // Records the name before looking it up, so a failed look-up still shows up in _Asked. Throws
    // with the same message and location text the GetGlobalUnknown case expects.
    int Type(const std::string& pName) {
        _Asked.push_back(pName);
        auto it = _Types.find(pName);
        if (it == _Types.end())
            throw NyException("Unknown global var '" + pName + "'", "sys::GlobalsManager");
        return it->second;
    }

    // Connects one typed handler. It refuses a name whose code is not pType, then writes the
    // address pStorage into the payload, never a copy of the data.
    template <typename Payload, typename Value>
    void Answer(msgr::Messager& pMessager, const char* pName, int pType, Value* pStorage) {
        pMessager.GetSignal(pName)->connect([this, pType, pStorage](msgr::MessagePtr* p) {
            Payload* m = static_cast<Payload*>(p->get());
            if (Type(m->_Name) != pType)
                throw NyException("Converting to wrong data type", "sys::GlobalVar");
            *m->_Value = pStorage;
        });
    }

    // GetGlobalType only reports the code. The value itself comes from the typed signal that
    // matches that code.
    void Connect(msgr::Messager& pMessager) {
        pMessager.GetSignal("GetGlobalType")->connect([this](msgr::MessagePtr* p) {
            msgr::MsgGetGlobalType* m = static_cast<msgr::MsgGetGlobalType*>(p->get());
            *m->_Type = Type(m->_Name);
        });
        Answer<msgr::MsgGetGlobalInt>(pMessager, "GetGlobalInt", 0, &_Int);
        Answer<msgr::MsgGetGlobalFloat>(pMessager, "GetGlobalFloat", 1, &_Float);
        Answer<msgr::MsgGetGlobalVec2>(pMessager, "GetGlobalVec2", 2, _Vec2);
        Answer<msgr::MsgGetGlobalVec3>(pMessager, "GetGlobalVec3", 3, _Vec3);
        Answer<msgr::MsgGetGlobalVec4>(pMessager, "GetGlobalVec4", 4, _Vec4);
        Answer<msgr::MsgGetGlobalMat3>(pMessager, "GetGlobalMat3", 5, _Mat3);
        Answer<msgr::MsgGetGlobalMat4>(pMessager, "GetGlobalMat4", 6, _Mat4);
    }
};

// Besides the fake globals, SetUp turns each DebugOutput, Warning and QuitApplication message into
// one prefixed line in _Log. Tests can then check both what was sent and the order it was sent in.
class SysTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        _Globals.Connect(_Messager);
        _Messager.GetSignal("DebugOutput")->connect([this](msgr::MessagePtr* p) {
            _Log.push_back("Debug Output: " + static_cast<msgr::MsgDebugOutput*>(p->get())->_Text);
        });
        _Messager.GetSignal("Warning")->connect([this](msgr::MessagePtr* p) {
            _Log.push_back("Warning: " + static_cast<msgr::MsgWarning*>(p->get())->_Text);
        });
        _Messager.GetSignal("QuitApplication")->connect([this](msgr::MessagePtr* p) {
            // QuitApplication carries no payload. The handler checks that the pointer it gets is
            // null.
            EXPECT_EQ(p, nullptr);
            _Log.push_back("Quit");
        });
    }

    FakeGlobals _Globals;
    std::vector<std::string> _Log;
};

// Runs each row of ErrorCases on a full SysTest fixture.
class SysErrors : public SysTest, public ::testing::WithParamInterface<LuaCase> {};

// A refused call must give exactly the listed text, send no message at all and leave the widened
// error text empty.
TEST_P(SysErrors, RaiseTheirTextAndSendNothing) {
    EXPECT_EQ(Error(GetParam()._Code), GetParam()._Expected);
    EXPECT_TRUE(_Log.empty());
    EXPECT_EQ(lua::ErrorMessage.Get(), L"");
}

// DebugOutput gives its own texts for nil and for a function, while Warning gives the generic
// string-or-number text for both. The rows keep these cases apart on purpose.
const LuaCase ErrorCases[] = {
    {"GetGlobalNone", "return sys.GetGlobal()", "Wrong number of arguments calling GetGlobal. Expecting 1"},
    {"GetGlobalTwo", "return sys.GetGlobal('ViewAngle', 1)", "Wrong number of arguments calling GetGlobal. Expecting 1"},
    {"GetGlobalTable", "return sys.GetGlobal({})", "Argument 1 has to be a string calling GetGlobal"},
    {"GetGlobalNil", "return sys.GetGlobal(nil)", "Argument 1 has to be a string calling GetGlobal"},
    {"GetGlobalUnknown", "return sys.GetGlobal('Nope')",
     "Exception: 'Unknown global var 'Nope'' in 'sys::GlobalsManager' calling GetGlobal"},
    {"GetGlobalUnanswered", "return sys.GetGlobal('Silent')", "Couldn't read global var 'Silent' calling GetGlobal"},
    {"SetErrorMessageNone", "sys.SetErrorMessage()", "Wrong number of arguments calling SetErrorMessage. Expecting 1"},
    {"SetErrorMessageTwo", "sys.SetErrorMessage('a', 'b')", "Wrong number of arguments calling SetErrorMessage. Expecting 1"},
    {"SetErrorMessageBoolean", "sys.SetErrorMessage(true)", "Argument 1 has to be a string or a number calling SetErrorMessage"},
    {"SetErrorMessageTable", "sys.SetErrorMessage({})", "Argument 1 has to be a string or a number calling SetErrorMessage"},
    {"SetErrorMessageNil", "sys.SetErrorMessage(nil)", "Argument 1 has to be a string or a number calling SetErrorMessage"},
    {"SetErrorMessageValue", "sys.SetErrorMessage(vec4())", "Argument 1 has to be a string or a number calling SetErrorMessage"},
    {"DebugOutputNone", "sys.DebugOutput()", "Wrong number of arguments calling DebugOutput. Expecting 1"},
    {"DebugOutputTwo", "sys.DebugOutput(1, 2)", "Wrong number of arguments calling DebugOutput. Expecting 1"},
    {"DebugOutputNil", "sys.DebugOutput(nil)", "Argument 1 is nil calling DebugOutput"},
    {"DebugOutputFunction", "sys.DebugOutput(print)", "Argument 1 is a function calling DebugOutput"},
    {"DebugOutputBoolean", "sys.DebugOutput(false)", "Argument 1 has to be a string or a number calling DebugOutput"},
    {"DebugOutputTable", "sys.DebugOutput({})", "Argument 1 has to be a string or a number calling DebugOutput"},
    {"DebugOutputUserdata", "sys.DebugOutput(io.stdout)", "Argument 1 has to be a string or a number calling DebugOutput"},
    {"DebugOutputThread", "sys.DebugOutput(coroutine.create(function() end))",
     "Argument 1 has to be a string or a number calling DebugOutput"},
    {"WarningNone", "sys.Warning()", "Wrong number of arguments calling Warning. Expecting 1"},
    {"WarningNil", "sys.Warning(nil)", "Argument 1 has to be a string or a number calling Warning"},
    {"WarningBoolean", "sys.Warning(true)", "Argument 1 has to be a string or a number calling Warning"},
    {"WarningTable", "sys.Warning({})", "Argument 1 has to be a string or a number calling Warning"},
    {"WarningFunction", "sys.Warning(print)", "Argument 1 has to be a string or a number calling Warning"},
};

// CaseName turns each row's _Name into the test's name.
INSTANTIATE_TEST_SUITE_P(Sys, SysErrors, ::testing::ValuesIn(ErrorCases), CaseName);

// The matrix 1..16 has rows that step evenly, so its determinant is 0; that is why m4:det() gives
// "0".
TEST_F(SysTest, GetGlobalCopiesEveryType) {
    EXPECT_EQ(Results("return sys.GetGlobal('NumberOfCores'), sys.GetGlobal('ViewAngle')"), "1 2.5");
    EXPECT_EQ(Results("local v2, v3, v4 = sys.GetGlobal('Pos2D'), sys.GetGlobal('UnprojectInfo'), sys.GetGlobal('FontColor') "
                      "return types.type(v2), v2.x, v2.y, types.type(v3), v3.z, types.type(v4), v4.x, v4.w"),
              "vec2 1 2 vec3 3 vec4 1 4");
    EXPECT_EQ(Results("local m3, m4 = sys.GetGlobal('NormalMatrix'), sys.GetGlobal('ViewMatrix') "
                      "return types.type(m3), m3[0], m3[8], types.type(m4), m4[0], m4[15], m4:det()"),
              "mat3 1 9 mat4 1 16 0");
    // the type is asked first, then the typed look-up
    std::vector<std::string> expected = {"NumberOfCores", "NumberOfCores", "ViewAngle", "ViewAngle"};
    // Only the first four names are compared. Each GetGlobal asks Type twice, once for
    // GetGlobalType and once in the typed handler, hence the pairs.
    EXPECT_EQ(std::vector<std::string>(_Globals._Asked.begin(), _Globals._Asked.begin() + 4), expected);
}

// m and n are Lua globals, so they survive into the next Results call on the same state. The
// expression 12 == 12 and 'NumberOfCores' evaluates to the string 'NumberOfCores'.
TEST_F(SysTest, GetGlobalIsASnapshot) {
    EXPECT_EQ(Results("m = sys.GetGlobal('ViewMatrix') n = sys.GetGlobal(12 == 12 and 'NumberOfCores') m[0] = 99 return m[0]"),
              "99");
    EXPECT_EQ(_Globals._Mat4[0], 1.0f);  // changing the copy leaves the global alone
    _Globals._Mat4[15] = -1;
    _Globals._Int = 4;
    // The old m and n keep 16 and 1, while fresh look-ups see the changed storage, -1 and 4.
    EXPECT_EQ(Results("return m[15], n, sys.GetGlobal('ViewMatrix')[15], sys.GetGlobal('NumberOfCores')"), "16 1 -1 4");
}

// A name is taken whole: one with a zero byte inside names no global (it is not cut to the
// name before the zero byte), and the error shows it whole.
TEST_F(SysTest, GetGlobalNameIsTakenWholeAndNumbersAreNames) {
    // Registers the name "12" so that the number 12 can be looked up as that text.
    _Globals._Types["12"] = 0;
    EXPECT_EQ(Results("return sys.GetGlobal(12)"), "1");
    EXPECT_EQ(Error("return sys.GetGlobal('ViewAngle\\0junk')"),
              "Exception: 'Unknown global var 'ViewAngle\\0junk'' in 'sys::GlobalsManager' calling GetGlobal");
    // The length 14 keeps the zero byte inside the expected std::string; a plain C string literal
    // would stop at it.
    EXPECT_EQ(_Globals._Asked.back(), std::string("ViewAngle\0junk", 14));
}

// The prototype globals vec4 and mat4 are cleared first. The result must still carry its type and
// its length operator.
TEST_F(SysTest, GetGlobalResultsKeepTheirMetatablesWhenPrototypesAreReplaced) {
    EXPECT_EQ(Results("vec4, mat4 = nil, nil local v = sys.GetGlobal('FontColor') return types.type(v), #v"),
              "vec4 3.7416574954987");
}

// Numbers are written as text, and 'a\0b' arrives as "a", cut at the zero byte, unlike a GetGlobal
// name.
TEST_F(SysTest, DebugOutputAndWarningSendTheirText) {
    EXPECT_EQ(Results("sys.DebugOutput('hallo') sys.DebugOutput(3) sys.Warning('achtung') sys.Warning(2.5) "
                      "sys.DebugOutput('a\\0b')"),
              "");
    std::vector<std::string> expected = {"Debug Output: hallo", "Debug Output: 3", "Warning: achtung", "Warning: 2.5",
                                         "Debug Output: a"};
    EXPECT_EQ(_Log, expected);
}

// A number where a text belongs is written as Lua's own tostring writes it (the libraries
// write it themselves, so that reading an argument allocates nothing in Lua).
TEST_F(SysTest, NumbersBecomeTheTextsLuaGivesThem) {
    // Each value is sent twice, once raw and once through tostring, so there are 9 × 2 = 18 log
    // lines. Each pair must match.
    EXPECT_EQ(Results("for _, v in ipairs({0.1, -0.0, 1 / 3, 1e15, 2^53, 123456789012345678, 1e-300, -1 / 0, 0 / 0}) do "
                      "  sys.DebugOutput(v) sys.DebugOutput(tostring(v)) "
                      "end"),
              "");
    ASSERT_EQ(_Log.size(), 18u);
    for (size_t i = 0; i < _Log.size(); i += 2)
        EXPECT_EQ(_Log[i], _Log[i + 1]);
    // 0.1 must come out short, not with the float's full binary expansion.
    EXPECT_EQ(_Log[0], "Debug Output: 0.1");
    // Index 10 is the sixth value, 123456789012345678, written with 14 significant digits as
    // tostring gives it.
    EXPECT_EQ(_Log[10], "Debug Output: 1.2345678901235e+17");
}

// Every argument is ignored, each call sends one Quit, and the script goes on to return 'after'.
TEST_F(SysTest, QuitSendsQuitApplicationAndIgnoresArguments) {
    EXPECT_EQ(Results("sys.Quit() sys.Quit(1, {}, nil) return 'after'"), "after");
    EXPECT_EQ(_Log, std::vector<std::string>({"Quit", "Quit"}));
}

// These handlers are added on top of the fixture's. A NyException becomes "Exception: '<message>'
// in '<where>' calling <name>", while a std::runtime_error shows only its own text.
TEST_F(SysTest, HandlerExceptionsBecomeLuaErrors) {
    _Messager.GetSignal("QuitApplication")->connect([](msgr::MessagePtr*) {
        throw NyException("kaputt", "tsk::TaskManager::DoQuitApplication");
    });
    _Messager.GetSignal("Warning")->connect([](msgr::MessagePtr*) { throw std::runtime_error("voll"); });
    _Messager.GetSignal("DebugOutput")->connect([](msgr::MessagePtr*) { throw NyException("weg", "Log"); });
    EXPECT_EQ(Error("sys.Quit()"), "Exception: 'kaputt' in 'tsk::TaskManager::DoQuitApplication' calling Quit");
    EXPECT_EQ(Error("sys.Warning('x')"), "voll");
    EXPECT_EQ(Error("sys.DebugOutput('x')"), "Exception: 'weg' in 'Log' calling DebugOutput");
    // the state goes on working
    EXPECT_EQ(Results("return sys.GetGlobal('NumberOfCores')"), "1");
}

// \195\188 and \195\159 are the UTF-8 bytes of ü and ß. A lone \228 is not valid UTF-8 and is
// taken as U+00E4.
TEST_F(SysTest, SetErrorMessageWidensUtf8) {
    EXPECT_EQ(Results("sys.SetErrorMessage('erste') sys.SetErrorMessage('Gr\\195\\188\\195\\159e \\228!')"), "");
    EXPECT_EQ(lua::ErrorMessage.Get(), std::wstring(L"Gr\u00fc\u00dfe \u00e4!"));  // a lone 0xE4 is U+00E4
    EXPECT_EQ(Results("sys.SetErrorMessage(42)"), "");
    EXPECT_EQ(lua::ErrorMessage.Get(), L"42");
    // The wide text stops at the zero byte, leaving "vor".
    EXPECT_EQ(Results("sys.SetErrorMessage('vor\\0nach')"), "");
    EXPECT_EQ(lua::ErrorMessage.Get(), L"vor");
    EXPECT_EQ(Error("sys.SetErrorMessage(true)"), "Argument 1 has to be a string or a number calling SetErrorMessage");
    EXPECT_EQ(lua::ErrorMessage.Get(), L"vor");  // a refused call leaves the text
    EXPECT_TRUE(_Log.empty());                  // and no message is sent
}

// ResetLibraries clears every library's messenger pointer, so each call has to fail with a Lua
// error instead of sending. TearDown clears them again, which is harmless.
TEST_F(SysTest, CallsBeforeInitAreLuaErrors) {
    ResetLibraries();
    EXPECT_EQ(Error("sys.Quit()"), "the sys library has not been initialised");
    EXPECT_EQ(Error("sys.GetGlobal('x')"), "the sys library has not been initialised");
    EXPECT_EQ(Error("renderer.DrawFps(true)"), "the renderer library has not been initialised");
}

// On a LuaState made without arguments, AddLib fails because the vec2 prototype is missing. The
// value pushed before the call must still be the only thing on the stack.
TEST(SysLibAddLib, NeedsTheTypesLibraryAndLeavesTheStack) {
    lua::LuaState bare;
    lua_State* L = bare._State;
    lua_pushinteger(L, 7);
    try {
        lua::SysLib::AddLib(L);
        FAIL();
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, "Couldn't find custom type 'vec2'");
        EXPECT_EQ(e._Where, "lua::SysLib::AddLib");
    }
    EXPECT_EQ(lua_gettop(L), 1);
    lua_getglobal(L, "sys");
    // The sys table is already set as a global when the failure happens, but no functions were
    // added to it; lua_next returning 0 proves it is empty.
    ASSERT_TRUE(lua_istable(L, -1));  // the table stays, empty
    lua_pushnil(L);
    EXPECT_EQ(lua_next(L, -2), 0);
    lua_settop(L, 0);

    // a prototype global that is not the type's own value counts as missing
    sys::MainTimer = new sys::Timer;
    lua::TypesLib::AddLib(L);
    // The first pass puts vec3's prototype under the name vec4. The second pass puts a userdata
    // there with an unrelated metatable. AddLib must refuse both and leave the stack empty.
    for (int fake = 0; fake < 2; ++fake) {
        if (fake == 0) {
            lua_getglobal(L, "vec3");  // another type's value
        } else {
            lua_newuserdata(L, 64);  // a userdata with a metatable of its own
            lua_newtable(L);
            lua_setmetatable(L, -2);
        }
        lua_setglobal(L, "vec4");
        try {
            lua::SysLib::AddLib(L);
            FAIL();
        } catch (const NyException& e) {
            EXPECT_EQ(e._Message, "Couldn't find custom type 'vec4'");
        }
        EXPECT_EQ(lua_gettop(L), 0);
    }
    delete sys::MainTimer;
    sys::MainTimer = nullptr;
}

}  // namespace
