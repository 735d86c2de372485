#pragma once
// Answers "NewLuaState", "LuaStateDoString" and "DeleteLuaState" as the Lua engine does for the
// states it lends to XML shader loads: full Lua states, errors reported as "DebugOutput"
// lines. States whose `shader` table lacks the load functions get small stand-ins that send
// the same messages, so that the Lua parts of XML shader files can be tested here.
#include <set>
#include <vector>


#include "core/Messager.h"

namespace test {

class LentLuaStates {
public:
    explicit LentLuaStates(msgr::Messager* pMessager);
    ~LentLuaStates();
    LentLuaStates(const LentLuaStates&) = delete;
    LentLuaStates& operator=(const LentLuaStates&) = delete;

    // States created and not deleted yet.
    size_t Live() const { return _States.size(); }
    int Created() const { return _Created; }

private:
    msgr::Messager* _Messager;
    std::set<int> _States;
    int _Created = 0;
    bool _OwnTimer = false;
    std::vector<msgr::ScopedConnection> _Connections;
};

}  // namespace test
