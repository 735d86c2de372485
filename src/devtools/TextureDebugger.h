#pragma once
// The texture debugger: keeps the list of existing textures (name, width, height) that
// its window shows; "TextureDebuggerUpdate" refills it.
#include <string>
#include <vector>


#include "core/Messager.h"

namespace renderer {

class Gui;

class TextureDebugger {
public:
    explicit TextureDebugger(Gui* pGui);
    ~TextureDebugger();

    void DoInitTextureDebugger(msgr::MessagePtr* pMsg);
    void DoTextureDebuggerUpdate(msgr::MessagePtr* pMsg);
    void DoShowTextureDebugger(msgr::MessagePtr* pMsg);

    struct Entry {
        std::string name;
        int width;
        int height;
    };

    Gui* _Gui;
    bool _Shown;
    std::vector<Entry> _Textures;
    // Cut when the object goes, so that no message reaches it afterwards.
    std::vector<msgr::ScopedConnection> _Connections;
};

}  // namespace renderer
