#include "app/GlobalsManager.h"

#include "core/Messages.h"
#include "core/NyException.h"

namespace sys {

namespace {

const char* const kWhereManager = "sys::GlobalsManager";
const char* const kWhereVar = "sys::GlobalVar";
const char* const kUnknown = "Unknown global var '";
const char* const kWrongType = "Converting to wrong data type";

template <typename T>
T* Payload(msgr::MessagePtr* pMessage) {
    return static_cast<T*>(pMessage->get());
}

}  // namespace

GlobalsManager::GlobalsManager(msgr::Messager* pMessager) : _Messager(pMessager) {
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "CreateGlobal", this, &GlobalsManager::DoCreateGlobal));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "GetGlobalInt", this, &GlobalsManager::DoGetGlobalInt));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "GetGlobalFloat", this, &GlobalsManager::DoGetGlobalFloat));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "GetGlobalVec2", this, &GlobalsManager::DoGetGlobalVec2));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "GetGlobalVec3", this, &GlobalsManager::DoGetGlobalVec3));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "GetGlobalVec4", this, &GlobalsManager::DoGetGlobalVec4));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "GetGlobalMat3", this, &GlobalsManager::DoGetGlobalMat3));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "GetGlobalMat4", this, &GlobalsManager::DoGetGlobalMat4));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "GetGlobalType", this, &GlobalsManager::DoGetGlobalType));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "GetGlobalsNames", this, &GlobalsManager::DoGetGlobalsNames));
}

GlobalsManager::~GlobalsManager() {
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

void GlobalsManager::DoCreateGlobal(msgr::MessagePtr* pMessage) {
    auto* m = Payload<msgr::MsgCreateGlobal>(pMessage);
    // The name ends at its first zero byte.
    const char* name = m->_Name.c_str();
    switch (m->_Type) {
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
    if (var->_Type != pType)
        throw NyException(kWrongType, kWhereVar);
    return var->_Data;
}

void GlobalsManager::DoGetGlobalInt(msgr::MessagePtr* pMessage) {
    auto* m = Payload<msgr::MsgGetGlobalInt>(pMessage);
    int* data = static_cast<int*>(TypedData(m->_Name, GlobalTypeInt));
    *m->_Value = data;
}

void GlobalsManager::DoGetGlobalFloat(msgr::MessagePtr* pMessage) {
    auto* m = Payload<msgr::MsgGetGlobalFloat>(pMessage);
    float* data = static_cast<float*>(TypedData(m->_Name, GlobalTypeFloat));
    *m->_Value = data;
}

void GlobalsManager::DoGetGlobalVec2(msgr::MessagePtr* pMessage) {
    auto* m = Payload<msgr::MsgGetGlobalVec2>(pMessage);
    float* data = static_cast<float*>(TypedData(m->_Name, GlobalTypeVec2));
    *m->_Value = data;
}

void GlobalsManager::DoGetGlobalVec3(msgr::MessagePtr* pMessage) {
    auto* m = Payload<msgr::MsgGetGlobalVec3>(pMessage);
    float* data = static_cast<float*>(TypedData(m->_Name, GlobalTypeVec3));
    *m->_Value = data;
}

void GlobalsManager::DoGetGlobalVec4(msgr::MessagePtr* pMessage) {
    auto* m = Payload<msgr::MsgGetGlobalVec4>(pMessage);
    float* data = static_cast<float*>(TypedData(m->_Name, GlobalTypeVec4));
    *m->_Value = data;
}

void GlobalsManager::DoGetGlobalMat3(msgr::MessagePtr* pMessage) {
    auto* m = Payload<msgr::MsgGetGlobalMat3>(pMessage);
    float* data = static_cast<float*>(TypedData(m->_Name, GlobalTypeMat3));
    *m->_Value = data;
}

void GlobalsManager::DoGetGlobalMat4(msgr::MessagePtr* pMessage) {
    auto* m = Payload<msgr::MsgGetGlobalMat4>(pMessage);
    float* data = static_cast<float*>(TypedData(m->_Name, GlobalTypeMat4));
    *m->_Value = data;
}

void GlobalsManager::DoGetGlobalType(msgr::MessagePtr* pMessage) {
    auto* m = Payload<msgr::MsgGetGlobalType>(pMessage);
    int type = GetGlobal(m->_Name)->_Type;
    *m->_Type = type;
}

void GlobalsManager::DoGetGlobalsNames(msgr::MessagePtr* pMessage) {
    auto* m = Payload<msgr::MsgGetGlobalsNames>(pMessage);
    std::lock_guard<std::mutex> lock(_Mutex);
    for (const auto& entry : _Globals)
        m->_Names->push_back(entry.first);
}

}  // namespace sys
