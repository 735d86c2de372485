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
#include "core/HandlerList.h"
#include "core/messages/GlobalsMessages.h"

// The globals' messages, in connection order.
#define NY_GLOBALS_HANDLERS(CLASS, NONE) \
    CLASS(MsgCreateGlobal, DoCreateGlobal) \
    CLASS(MsgGetGlobalInt, DoGetGlobalInt) \
    CLASS(MsgGetGlobalFloat, DoGetGlobalFloat) \
    CLASS(MsgGetGlobalVec2, DoGetGlobalVec2) \
    CLASS(MsgGetGlobalVec3, DoGetGlobalVec3) \
    CLASS(MsgGetGlobalVec4, DoGetGlobalVec4) \
    CLASS(MsgGetGlobalMat3, DoGetGlobalMat3) \
    CLASS(MsgGetGlobalMat4, DoGetGlobalMat4) \
    CLASS(MsgGetGlobalType, DoGetGlobalType) \
    CLASS(MsgGetGlobalsNames, DoGetGlobalsNames)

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

    NY_DECLARE_HANDLERS(NY_GLOBALS_HANDLERS)

    msgr::Messager* _Messager;
    std::map<std::string, GlobalVar*> _Globals;

private:
    template <typename T>
    void Create(const char* pName);
    // Writes the storage address of the variable a value look-up names into its out field.
    template <typename T>
    void AnswerLookUp(T& pMsg, int pType);
    // The storage address of a variable that must have the type pType.
    void* TypedData(const std::string& pName, int pType);

    // Guards the map, so that a late creation cannot race a look-up.
    std::mutex _Mutex;
    // Released with the manager, so that a late look-up cannot reach freed variables.
    msgr::ConnectionList _Connections;
};

}  // namespace sys
