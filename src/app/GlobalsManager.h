#pragma once
// Owner of every global variable; answers "CreateGlobal", "GetGlobalInt" ... "GetGlobalMat4",
// "GetGlobalType" and "GetGlobalsNames".
//
//   send "CreateGlobal" {type 0, "NumberOfCores"}
//   int* cores = nullptr;
//   send "GetGlobalInt" {"NumberOfCores", &cores}   // the address stays valid for the run
//   *cores = 1;
//
// Look-ups of unknown names throw "Unknown global var '<name>'", typed look-ups of another
// type "Converting to wrong data type". Creating an existing name changes nothing.
#include <map>
#include <mutex>
#include <string>
#include <vector>


#include "app/GlobalVar.h"
#include "core/Messager.h"

namespace sys {

class GlobalsManager {
public:
    explicit GlobalsManager(msgr::Messager* pMessager);
    ~GlobalsManager();
    GlobalsManager(const GlobalsManager&) = delete;
    GlobalsManager& operator=(const GlobalsManager&) = delete;

    // The variable of that name; throws when there is none. Never null.
    GlobalVar* GetGlobal(const std::string& pName);

    void CreateGlobalInt(const char* pName);
    void CreateGlobalFloat(const char* pName);
    void CreateGlobalVec2(const char* pName);
    void CreateGlobalVec3(const char* pName);
    void CreateGlobalVec4(const char* pName);
    void CreateGlobalMat3(const char* pName);
    void CreateGlobalMat4(const char* pName);

    void DoCreateGlobal(msgr::MessagePtr* pMessage);
    void DoGetGlobalInt(msgr::MessagePtr* pMessage);
    void DoGetGlobalFloat(msgr::MessagePtr* pMessage);
    void DoGetGlobalVec2(msgr::MessagePtr* pMessage);
    void DoGetGlobalVec3(msgr::MessagePtr* pMessage);
    void DoGetGlobalVec4(msgr::MessagePtr* pMessage);
    void DoGetGlobalMat3(msgr::MessagePtr* pMessage);
    void DoGetGlobalMat4(msgr::MessagePtr* pMessage);
    void DoGetGlobalType(msgr::MessagePtr* pMessage);
    void DoGetGlobalsNames(msgr::MessagePtr* pMessage);

    msgr::Messager* _Messager;
    std::map<std::string, GlobalVar*> _Globals;

private:
    template <typename T>
    void Create(const char* pName);
    // The storage address of a variable that must have the type pType.
    void* TypedData(const std::string& pName, int pType);

    // Guards the map, so that a late creation cannot race a look-up.
    std::mutex _Mutex;
    // Released with the manager, so that a late look-up cannot reach freed variables.
    std::vector<msgr::ScopedConnection> _Connections;
};

}  // namespace sys
