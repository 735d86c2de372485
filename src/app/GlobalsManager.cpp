/*
 * Keeps named typed global variables and answers the messenger's create, look-up, type and
 * name-list requests for them. Each name maps to one heap-allocated GlobalVar that the manager
 * owns until it is destroyed. Every access to the name table takes _Mutex. A look-up hands out the
 * address of the variable's stored value, so callers can read and write it later without another
 * message. Creation is done by the CreateGlobal* calls; each of them goes through Create.
 */
#include "app/GlobalsManager.h"

#include <type_traits>

#include "core/NyException.h"

namespace sys {

namespace {

const char* const kWhereManager = "sys::GlobalsManager";
const char* const kWhereVar = "sys::GlobalVar";
const char* const kUnknown = "Unknown global var '";
const char* const kWrongType = "Converting to wrong data type";

}  // namespace

NY_CONNECT_HANDLERS(GlobalsManager, NY_GLOBALS_HANDLERS)

GlobalsManager::GlobalsManager(msgr::Messager* pMessager) : _Messager(pMessager) {
    // The handlers are connected when the manager is built, so it answers requests from then on.
    ConnectHandlers(_Messager, _Connections);
}

GlobalsManager::~GlobalsManager() {
    // The connections are released before the variables are deleted, so that no handler runs on a
    // variable that is being freed.
    _Connections.clear();
    for (auto& entry : _Globals)
        delete entry.second;
    _Globals.clear();
}

GlobalVar* GlobalsManager::GetGlobal(const std::string& pName) {
    std::lock_guard<std::mutex> lock(_Mutex);
    auto it = _Globals.find(pName);
    if (it == _Globals.end())
        throw NyException(kUnknown + pName + "'", kWhereManager);
    return it->second;
}

template <typename T>
void GlobalsManager::Create(const char* pName) {
    std::lock_guard<std::mutex> lock(_Mutex);
    // A null name is stored as the empty name.
    const std::string name(pName ? pName : "");
    if (_Globals.count(name))
        return;  // the existing variable keeps its type, value and address
    _Globals[name] = new T;
}

void GlobalsManager::CreateGlobalInt(const char* pName) { Create<GlobalInt>(pName); }
void GlobalsManager::CreateGlobalFloat(const char* pName) { Create<GlobalFloat>(pName); }
void GlobalsManager::CreateGlobalVec2(const char* pName) { Create<GlobalVec2>(pName); }
void GlobalsManager::CreateGlobalVec3(const char* pName) { Create<GlobalVec3>(pName); }
void GlobalsManager::CreateGlobalVec4(const char* pName) { Create<GlobalVec4>(pName); }
void GlobalsManager::CreateGlobalMat3(const char* pName) { Create<GlobalMat3>(pName); }
void GlobalsManager::CreateGlobalMat4(const char* pName) { Create<GlobalMat4>(pName); }

void GlobalsManager::DoCreateGlobal(msgr::MsgCreateGlobal& pMsg) {
    // The name ends at its first zero byte.
    const char* name = pMsg._Name.c_str();
    switch (pMsg._Type) {
    case GlobalTypeInt: CreateGlobalInt(name); break;
    case GlobalTypeFloat: CreateGlobalFloat(name); break;
    case GlobalTypeVec2: CreateGlobalVec2(name); break;
    case GlobalTypeVec3: CreateGlobalVec3(name); break;
    case GlobalTypeVec4: CreateGlobalVec4(name); break;
    case GlobalTypeMat3: CreateGlobalMat3(name); break;
    case GlobalTypeMat4: CreateGlobalMat4(name); break;
    default: break;  // no such type: nothing happens
    }
}

void* GlobalsManager::TypedData(const std::string& pName, int pType) {
    GlobalVar* var = GetGlobal(pName);
    // The type must match exactly. For example, a "GetGlobalInt" on a name created as a Float
    // throws "Converting to wrong data type" and leaves the caller's pointer unset.
    if (var->_Type != pType)
        throw NyException(kWrongType, kWhereVar);
    return var->_Data;
}

template <typename T>
void GlobalsManager::AnswerLookUp(T& pMsg, int pType) {
    // _Value is a pointer to the caller's pointer; Address is that inner pointer type, such as
    // int* for an Int look-up.
    typedef typename std::remove_pointer<decltype(pMsg._Value)>::type Address;
    Address data = static_cast<Address>(TypedData(pMsg._Name, pType));
    *pMsg._Value = data;
}

void GlobalsManager::DoGetGlobalInt(msgr::MsgGetGlobalInt& pMsg) { AnswerLookUp(pMsg, GlobalTypeInt); }
void GlobalsManager::DoGetGlobalFloat(msgr::MsgGetGlobalFloat& pMsg) { AnswerLookUp(pMsg, GlobalTypeFloat); }
void GlobalsManager::DoGetGlobalVec2(msgr::MsgGetGlobalVec2& pMsg) { AnswerLookUp(pMsg, GlobalTypeVec2); }
void GlobalsManager::DoGetGlobalVec3(msgr::MsgGetGlobalVec3& pMsg) { AnswerLookUp(pMsg, GlobalTypeVec3); }
void GlobalsManager::DoGetGlobalVec4(msgr::MsgGetGlobalVec4& pMsg) { AnswerLookUp(pMsg, GlobalTypeVec4); }
void GlobalsManager::DoGetGlobalMat3(msgr::MsgGetGlobalMat3& pMsg) { AnswerLookUp(pMsg, GlobalTypeMat3); }
void GlobalsManager::DoGetGlobalMat4(msgr::MsgGetGlobalMat4& pMsg) { AnswerLookUp(pMsg, GlobalTypeMat4); }

void GlobalsManager::DoGetGlobalType(msgr::MsgGetGlobalType& pMsg) {
    int type = GetGlobal(pMsg._Name)->_Type;
    *pMsg._Type = type;
}

void GlobalsManager::DoGetGlobalsNames(msgr::MsgGetGlobalsNames& pMsg) {
    // The names are appended to whatever the list already holds; it is not cleared first.
    std::lock_guard<std::mutex> lock(_Mutex);
    for (const auto& entry : _Globals)
        pMsg._Names->push_back(entry.first);
}

}  // namespace sys
