/*
 * Lends full Lua states to senders of "NewLuaState", "LuaStateDoString" and "DeleteLuaState" on
 * the given messager. The ids in _States limit running and deleting to states this object created.
 * Each new state whose `shader` table lacks AddSource gets four shim functions. They read the
 * globals XmlShaderId and XmlShaderType and send XmlShader messages through the file-wide
 * ShimMessager, which the constructor sets. The destructor cuts the connections before it deletes
 * the remaining states, then clears the messager pointers and the timer it created.
 */
#include "LentLuaStates.h"

#include <string>

#include "core/NyException.h"
#include "core/Timer.h"
#include "core/messages/CoreMessages.h"
#include "core/messages/LuaMessages.h"
#include "core/messages/RendererMessages.h"
#include "script/LuaError.h"
#include "script/LuaState.h"
#include "script/api/ShaderLib.h"

namespace test {

namespace {

// File-wide because plain Lua C functions cannot capture state; the constructor sets it and the
// destructor clears it.
msgr::Messager* ShimMessager = nullptr;

void Send(const char* pName, msgr::Message* pPayload) {
    msgr::MessagePtr msg(pPayload);
    (*ShimMessager->GetSignal(pName))(&msg);
}

// The global as an integer; false when it is nil or not a number.
bool Global(lua_State* L, const char* pName, int* pValue) {
    lua_getglobal(L, pName);
    // lua_isnumber also accepts numeric strings, and lua_tointeger truncates, so "3.7" yields 3.
    const bool ok = lua_isnumber(L, -1) != 0;
    if (ok)
        *pValue = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return ok;
}

int ShaderId(lua_State* L) {
    int id = -1;
    if (!Global(L, "XmlShaderId", &id))
        luaL_error(L, "XmlShaderId has not been set");
    return id;
}

int SetName(lua_State* L) {
    const int id = ShaderId(L);
    // The id is read before the protected body, so a missing XmlShaderId raises a plain Lua error
    // rather than going through Protect's text.
    return lua::Protect(L, "Exception: '%s' in '%s' calling SetName", [&] {
        auto* m = new msgr::MsgXmlShaderSetName;
        m->_XmlShader = id;
        m->_Name = luaL_checkstring(L, 1);
        Send("XmlShaderSetName", m);
        return 0;
    });
}

int AddSource(lua_State* L) {
    const int id = ShaderId(L);
    int type = -1;
    if (!Global(L, "XmlShaderType", &type))
        luaL_error(L, "Add source can only be called inside of a vertexshader or fragmentshader tag");
    return lua::Protect(L, "Exception: '%s' in '%s' calling AddSource", [&] {
        auto* m = new msgr::MsgXmlShaderAddSource;
        m->_XmlShader = id;
        // XmlShaderType 0 picks 35633; any other number, for example 1, picks 35632.
        m->_Stage = type == 0 ? 35633 : 35632;
        m->_Source = luaL_checkstring(L, 1);
        Send("XmlShaderAddSource", m);
        return 0;
    });
}

int AddUniform(lua_State* L) {
    const int id = ShaderId(L);
    return lua::Protect(L, "Exception: '%s' in '%s' calling AddUniform", [&] {
        auto* m = new msgr::MsgXmlShaderAddUniform;
        m->_XmlShader = id;
        m->_Name = luaL_checkstring(L, 1);
        // With "constant" the third argument must be a string; otherwise lua_tointeger gives 0 for
        // a non-number, so a missing value becomes 0.
        if (std::string(luaL_checkstring(L, 2)) == "constant")
            m->_Constant = luaL_checkstring(L, 3);
        else
            m->_InitialValue = static_cast<int>(lua_tointeger(L, 3));
        Send("XmlShaderAddUniform", m);
        return 0;
    });
}

int AddAttribute(lua_State* L) {
    const int id = ShaderId(L);
    return lua::Protect(L, "Exception: '%s' in '%s' calling AddAttribute", [&] {
        auto* add = new msgr::MsgXmlShaderAddAttribute;
        // The add message is built first because the binding message carries a pointer to its
        // _Binding field. Its handlers fill that field before "XmlShaderAddAttribute" is sent, so
        // the order of the two sends matters.
        msgr::MessagePtr addMsg(add);
        add->_XmlShader = id;
        add->_Name = luaL_checkstring(L, 1);
        auto* binding = new msgr::MsgXmlShaderStringToAttributeBinding;
        binding->_XmlShader = id;
        binding->_Name = luaL_checkstring(L, 2);
        binding->_Binding = &add->_Binding;
        Send("XmlShaderStringToAttributeBinding", binding);
        (*ShimMessager->GetSignal("XmlShaderAddAttribute"))(&addMsg);
        return 0;
    });
}

void AddShaderShim(lua_State* L) {
    lua_getglobal(L, "shader");
    // The comma operator runs lua_getfield only when `shader` is a table. The check counts as
    // missing when `shader` is not a table or its AddSource is nil.
    const bool missing = !lua_istable(L, -1) || (lua_getfield(L, -1, "AddSource"), lua_isnil(L, -1));
    lua_settop(L, 0);
    if (!missing)
        return;
    static const luaL_Reg functions[] = {{"SetName", SetName},
                                         {"AddSource", AddSource},
                                         {"AddUniform", AddUniform},
                                         {"AddAttribute", AddAttribute},
                                         {nullptr, nullptr}};
    luaL_register(L, "shader", functions);
    lua_settop(L, 0);
}

}  // namespace

LentLuaStates::LentLuaStates(msgr::Messager* pMessager) : _Messager(pMessager) {
    ShimMessager = pMessager;
    // The types library reads the program's timer.
    if (!sys::MainTimer) {
        sys::MainTimer = new sys::Timer;
        _OwnTimer = true;
    }
    lua::ShaderLib::Init(pMessager);
    // The new id goes back through the sender's pointer in m->_Id.
    _Connections.emplace_back(_Messager->GetSignal("NewLuaState")->connect([this](msgr::MessagePtr* p) {
        auto* m = static_cast<msgr::MsgNewLuaState*>(p->get());
        lua::LuaState* state = new lua::LuaState(m->_Libraries);
        AddShaderShim(state->_State);
        _States.insert(state->_Id);
        ++_Created;
        *m->_Id = state->_Id;
    }));
    _Connections.emplace_back(_Messager->GetSignal("LuaStateDoString")->connect([this](msgr::MessagePtr* p) {
        auto* m = static_cast<msgr::MsgLuaStateDoString*>(p->get());
        // Only ids created by this object are accepted, even if another live state has that id.
        if (!_States.count(m->_Id))
            throw NyException("No Valid LuaStateId", "lua::LuaEngine::DoLuaStateDoString");
        lua_State* L = lua::LuaState::Find(m->_Id)->_State;
        // Load and runtime failures are both reported as one DebugOutput line built from the error
        // at the top of the stack.
        int status = luaL_loadstring(L, m->_Code.c_str());
        if (status == 0)
            status = lua_pcall(L, 0, 0, 0);
        if (status != 0) {
            auto* out = new msgr::MsgDebugOutput;
            out->_Text = "-- " + lua::ErrorText(L, -1) + "-- in LuaEngineError";
            Send("DebugOutput", out);
        }
        // The stack is emptied either way, so errors do not pile up across calls.
        lua_settop(L, 0);
    }));
    _Connections.emplace_back(_Messager->GetSignal("DeleteLuaState")->connect([this](msgr::MessagePtr* p) {
        auto* m = static_cast<msgr::MsgDeleteLuaState*>(p->get());
        // erase returns 0 for an unknown id, so a second delete of the same id throws.
        if (!_States.erase(m->_Id))
            throw NyException("No Valid LuaStateId", "lua::LuaEngine::DoLuaStateDoString");
        delete lua::LuaState::Find(m->_Id);
    }));
}

LentLuaStates::~LentLuaStates() {
    // Disconnecting first keeps handlers from running while the states are being deleted.
    _Connections.clear();
    for (int id : _States)
        delete lua::LuaState::Find(id);
    lua::ShaderLib::_Messager = nullptr;
    ShimMessager = nullptr;
    if (_OwnTimer) {
        delete sys::MainTimer;
        sys::MainTimer = nullptr;
    }
}

}  // namespace test
