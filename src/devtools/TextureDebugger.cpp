#include "devtools/TextureDebugger.h"

#include "renderer/resources/GlobalMessager.h"

namespace renderer {

TextureDebugger::TextureDebugger(Gui* pGui) : _Gui(pGui), _Shown(false) {
    msgr::Messager* m = GlobalMessager;
    _Connections.emplace_back(msgr::ConnectMember(m, "InitTextureDebugger", this, &TextureDebugger::DoInitTextureDebugger));
    _Connections.emplace_back(msgr::ConnectMember(m, "TextureDebuggerUpdate", this, &TextureDebugger::DoTextureDebuggerUpdate));
    _Connections.emplace_back(msgr::ConnectMember(m, "ShowTextureDebugger", this, &TextureDebugger::DoShowTextureDebugger));
}

TextureDebugger::~TextureDebugger() = default;

void TextureDebugger::DoInitTextureDebugger(msgr::MessagePtr*) {}

void TextureDebugger::DoTextureDebuggerUpdate(msgr::MessagePtr*) {
    _Textures.clear();
    // Filled from the texture registry once textures exist.
}

void TextureDebugger::DoShowTextureDebugger(msgr::MessagePtr*) { _Shown = true; }

}  // namespace renderer
