#pragma once
// The texture debugger: a GUI window that lists every texture of the program with its name
// and size, and opens for the chosen one a texture window (TextureDebuggingWindow) with a
// viewer, channel toggles, "Swap Y" and "Close".
//
//   "InitTextureDebugger"     builds the list window, hidden (needs the Gui's styles)
//   "TextureDebuggerUpdate"   lists the textures as they are now, in id order
//   "ShowTextureDebugger"     shows the list window and the GUI
//
// The list keeps texture ids, never pointers: a texture deleted after the last update is
// not opened, and an open window of a deleted texture shows nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/HandlerList.h"
#include "core/messages/ConsoleMessages.h"

// The texture debugger's messages, in connection order.
#define NY_TEXTURE_DEBUGGER_HANDLERS(CLASS, NONE) \
    NONE(InitTextureDebugger, DoInitTextureDebugger) \
    NONE(TextureDebuggerUpdate, DoTextureDebuggerUpdate) \
    NONE(ShowTextureDebugger, DoShowTextureDebugger)

namespace renderer {

class Gui;
class GuiButton;
class GuiSelect;
class GuiTextureViewer;
class GuiWindow;
class Texture2D;
class TextureDebugger;

class TextureDebuggingWindow {
public:
    // A window at the list window's position showing pTexture in a pWidth x pHeight viewer.
    // A failing factory leaves nothing behind.
    TextureDebuggingWindow(TextureDebugger* pDebugger, Gui* pGui, GuiWindow* pListWindow, int pWidth, int pHeight,
                           Texture2D* pTexture);
    ~TextureDebuggingWindow();
    TextureDebuggingWindow(const TextureDebuggingWindow&) = delete;
    TextureDebuggingWindow& operator=(const TextureDebuggingWindow&) = delete;

    void OnToggleR();
    void OnToggleG();
    void OnToggleB();
    void OnToggleA();
    void OnSwapY();
    void OnClose();

    Gui* _Gui;
    TextureDebugger* _Debugger;
    float _Mask[4];
    GuiWindow* _Window;
    GuiTextureViewer* _Viewer;
    GuiButton* _RButton;
    GuiButton* _GButton;
    GuiButton* _BButton;
    GuiButton* _AButton;
    GuiButton* _CloseButton;
    GuiButton* _SwapYButton;

private:
    void ToggleColor(int pChannel);
    void SetMask(float pR, float pG, float pB, float pA);
    // False once the window element is gone (deleted with the Gui, or by a script).
    bool WindowAlive() const { return _WindowAlive && *_WindowAlive; }
    std::shared_ptr<bool> _WindowAlive;
};

class TextureDebugger {
public:
    explicit TextureDebugger(Gui* pGui);
    ~TextureDebugger();
    TextureDebugger(const TextureDebugger&) = delete;
    TextureDebugger& operator=(const TextureDebugger&) = delete;

    NY_DECLARE_HANDLERS(NY_TEXTURE_DEBUGGER_HANDLERS)

    // Button callbacks.
    void OnDebugTexture();
    void OnHide();
    void OnUpdateList();

    // Deletes the texture window and takes it out of _Windows; others are left alone.
    void CloseWindow(TextureDebuggingWindow* pWindow);

    // Entry i belongs to item i of _List. The serial tells the texture from a later one
    // that got the same id.
    struct ListedTexture {
        int _Id;
        uint64_t _Serial;
    };
    // The texture of entry pIndex while it still exists, else null.
    Texture2D* ListedTextureAt(int pIndex) const;

    Gui* _Gui;
    GuiWindow* _Window;
    GuiSelect* _List;
    GuiButton* _DebugButton;
    GuiButton* _HideButton;
    GuiButton* _UpdateButton;
    std::vector<TextureDebuggingWindow*> _Windows;
    std::vector<ListedTexture> _Textures;
    // Cut when the object goes, so that no message reaches it afterwards.
    msgr::ConnectionList _Connections;

private:
    bool WindowAlive() const { return _Window && _WindowAlive && *_WindowAlive; }
    std::shared_ptr<bool> _WindowAlive;
};

}  // namespace renderer
