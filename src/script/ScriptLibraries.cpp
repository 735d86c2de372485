/*
 * Keeps the process-wide list of added script libraries, skipping repeats, and hands it out in
 * order.
 */
#include "script/ScriptLibraries.h"

namespace lua {

namespace {
std::vector<ScriptLibrary>& Libraries() {
    static std::vector<ScriptLibrary> libraries;
    return libraries;
}
}  // namespace

void AddScriptLibrary(const ScriptLibrary& pLibrary) {
    // A repeat needs both pointers equal; sharing only one of them adds another entry.
    for (const ScriptLibrary& library : Libraries())
        if (library.Init == pLibrary.Init && library.AddLib == pLibrary.AddLib)
            return;
    Libraries().push_back(pLibrary);
}

const std::vector<ScriptLibrary>& ScriptLibraries() { return Libraries(); }

}  // namespace lua
