/*
 * Builds GUI windows for looking at textures. TextureDebugger owns one list window:
 * DoInitTextureDebugger creates it hidden, and the update handler and Update button fill it from
 * Texture2D::Registry. Its Debug button opens a TextureDebuggingWindow for the selected texture,
 * which _Windows holds until that window's Close or the debugger's destructor deletes it. Each
 * TextureDebuggingWindow shows one texture in a viewer, with buttons that switch the channels of
 * the viewer's mask and flip it vertically. Before using a window or a part of it, the code checks
 * WindowAlive and HasChild.
 */
#include "devtools/TextureDebugger.h"

#include <algorithm>
#include <string>

#include <boost/bind/bind.hpp>

#include "core/Text.h"
#include "core/messages/GuiMessages.h"
#include "devtools/TextureDebuggerTexts.h"
#include "gui/Gui.h"
#include "gui/GuiButton.h"
#include "gui/GuiSelect.h"
#include "gui/GuiTextureViewer.h"
#include "gui/GuiWindow.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/Texture2D.h"

namespace renderer {

namespace T = TextureDebuggerTexts;

namespace {

// Parts of a window that a script may have deleted on its own are looked up before use.
bool HasChild(const GuiEventRect* pFather, const GuiEventRect* pChild) {
    // A linear search of the window's direct children; a null child is never found.
    return pChild && std::find(pFather->_Children.begin(), pFather->_Children.end(), pChild) != pFather->_Children.end();
}

void SetCaption(const GuiWindow* pWindow, GuiButton* pButton, const wchar_t* pCaption) {
    if (HasChild(pWindow, pButton))
        pButton->_Caption = pCaption;
}

void ShowGui(Gui* pGui, bool pShow) {
    // The Gui's handler is called directly with a stack message, not through the messager.
    msgr::MsgGuiSetActive set;
    set._Active = pShow;
    pGui->DoGuiSetActive(set);
}

}  // namespace

// ---- a texture window ----

TextureDebuggingWindow::TextureDebuggingWindow(TextureDebugger* pDebugger, Gui* pGui, GuiWindow* pListWindow,
                                               int pWidth, int pHeight, Texture2D* pTexture)
    : _Gui(pGui), _Debugger(pDebugger), _Mask{0, 0, 0, 0}, _Window(nullptr), _Viewer(nullptr), _RButton(nullptr),
      _GButton(nullptr), _BButton(nullptr), _AButton(nullptr), _CloseButton(nullptr), _SwapYButton(nullptr) {
    // A null texture gives an empty caption.
    const std::wstring caption = pTexture ? sys::Widen(pTexture->_Name) : std::wstring();
    // Placed at the list window's position and sized for the viewer at (5, 5) and a row of
    // 15-pixel buttons below it; a 512 by 512 texture gives 522 by 562.
    _Window = pGui->CreateWindow(nullptr, pListWindow->_X, pListWindow->_Y, pWidth + 10, pHeight + 50, false, 0,
                                 caption.c_str());
    _WindowAlive = _Window->_Alive;
    try {
        _Viewer = pGui->CreateTextureViewer(_Window, 5, 5, pWidth, pHeight, pTexture);
        const int y = pHeight + 10;
        auto button = [&](int pX, int pW, const wchar_t* pCaption, void (TextureDebuggingWindow::*pCall)()) {
            GuiButton* b = pGui->CreateButton(_Window, pX, y, pW, 15, 0, 1, pCaption);
            b->_OnPress = boost::bind(pCall, this);
            return b;
        };
        _RButton = button(5, 20, T::R, &TextureDebuggingWindow::OnToggleR);
        _GButton = button(30, 20, T::G, &TextureDebuggingWindow::OnToggleG);
        _BButton = button(55, 20, T::B, &TextureDebuggingWindow::OnToggleB);
        // Alpha starts with its hidden caption, matching the SetMask(1, 1, 1, 0) that runs once
        // the viewer and every button exist.
        _AButton = button(80, 20, T::AHidden, &TextureDebuggingWindow::OnToggleA);
        // Close is 100 from the right and Swap Y 105 further left, both 100 wide: for width 512
        // they sit at 412 and 307.
        _CloseButton = button(pWidth - 100, 100, T::Close, &TextureDebuggingWindow::OnClose);
        _SwapYButton = button(pWidth - 205, 100, T::SwapY, &TextureDebuggingWindow::OnSwapY);
    } catch (...) {
        // The object is never finished, so its destructor does not run and this is the only
        // cleanup.
        delete _Window;  // with the parts made so far
        throw;
    }
    SetMask(1, 1, 1, 0);
}

TextureDebuggingWindow::~TextureDebuggingWindow() {
    // A window the GUI has already deleted is not deleted again.
    if (WindowAlive())
        delete _Window;
    _Window = nullptr;
}

void TextureDebuggingWindow::SetMask(float pR, float pG, float pB, float pA) {
    _Mask[0] = pR;
    _Mask[1] = pG;
    _Mask[2] = pB;
    _Mask[3] = pA;
    // The mask is stored even without a viewer; the viewer only gets a copy.
    if (WindowAlive() && HasChild(_Window, _Viewer))
        std::copy(_Mask, _Mask + 4, _Viewer->_ChannelMask);
}

void TextureDebuggingWindow::ToggleColor(int pChannel) {
    if (!WindowAlive())
        return;
    static const wchar_t* const shown[3] = {T::R, T::G, T::B};
    static const wchar_t* const hidden[3] = {T::RHidden, T::GHidden, T::BHidden};
    GuiButton* const buttons[3] = {_RButton, _GButton, _BButton};
    // A colour toggle first leaves the alpha-only view: from 0,0,0,1, ToggleColor(0) gives
    // 1,0,0,0.
    if (_Mask[3] == 1.0f) {
        SetCaption(_Window, _AButton, T::AHidden);
        _Mask[3] = 0;
    }
    // Flips the one channel: from 1,1,1,0, ToggleColor(1) gives 1,0,1,0 and the G button shows its
    // hidden caption.
    const bool show = _Mask[pChannel] != 1.0f;
    SetCaption(_Window, buttons[pChannel], show ? shown[pChannel] : hidden[pChannel]);
    _Mask[pChannel] = show ? 1.0f : 0.0f;
    SetMask(_Mask[0], _Mask[1], _Mask[2], _Mask[3]);
}

void TextureDebuggingWindow::OnToggleR() { ToggleColor(0); }
void TextureDebuggingWindow::OnToggleG() { ToggleColor(1); }
void TextureDebuggingWindow::OnToggleB() { ToggleColor(2); }

void TextureDebuggingWindow::OnToggleA() {
    if (!WindowAlive())
        return;
    // Switches between two whole views, whatever the colour mask was. If alpha is shown, the mask
    // goes back to 1,1,1,0 with all colour captions shown; otherwise it becomes 0,0,0,1 with the
    // colours marked hidden.
    const bool alphaShown = _Mask[3] == 1.0f;
    SetCaption(_Window, _RButton, alphaShown ? T::R : T::RHidden);
    SetCaption(_Window, _GButton, alphaShown ? T::G : T::GHidden);
    SetCaption(_Window, _BButton, alphaShown ? T::B : T::BHidden);
    SetCaption(_Window, _AButton, alphaShown ? T::AHidden : T::A);
    if (alphaShown)
        SetMask(1, 1, 1, 0);
    else
        SetMask(0, 0, 0, 1);
}

void TextureDebuggingWindow::OnSwapY() {
    // Only flips the viewer's own flag; nothing here keeps a copy.
    if (WindowAlive() && HasChild(_Window, _Viewer))
        _Viewer->_FlipY = !_Viewer->_FlipY;
}

// Deletes this object: nothing of it may be touched afterwards.
void TextureDebuggingWindow::OnClose() { _Debugger->CloseWindow(this); }

// ---- the debugger ----

NY_CONNECT_HANDLERS(TextureDebugger, NY_TEXTURE_DEBUGGER_HANDLERS)

TextureDebugger::TextureDebugger(Gui* pGui)
    : _Gui(pGui), _Window(nullptr), _List(nullptr), _DebugButton(nullptr), _HideButton(nullptr),
      _UpdateButton(nullptr) {
    // No window is made here; DoInitTextureDebugger makes it.
    ConnectHandlers(GlobalMessager, _Connections);
}

TextureDebugger::~TextureDebugger() {
    // The connections are cut first, so no message arrives while parts are being deleted.
    _Connections.clear();
    // Oldest first; each one deletes its own GUI window.
    for (TextureDebuggingWindow* window : _Windows)
        delete window;
    _Windows.clear();
    _Textures.clear();
    // The list window belongs to the Gui and outlives this object: its buttons must not call
    // back into it.
    if (WindowAlive())
        for (GuiButton* button : {_DebugButton, _HideButton, _UpdateButton})
            if (HasChild(_Window, button))
                button->_OnPress.clear();
}

void TextureDebugger::DoInitTextureDebugger() {
    // A second initialisation replaces the list window.
    if (WindowAlive())
        delete _Window;
    // Members are cleared before anything new is made, so if creation throws, no pointer still
    // refers to the old window.
    _Window = nullptr;
    _List = nullptr;
    _DebugButton = _HideButton = _UpdateButton = nullptr;
    _Textures.clear();

    GuiWindow* window = _Gui->CreateWindow(nullptr, 100, 300, 500, 400, false, 0, T::ListCaption);
    window->_Active = false;  // hidden until "ShowTextureDebugger"
    try {
        const GuiSelectSetup setup = {0, 1, 2, 3, 3, 4, 5, 6, 4, 5, 1, 14, 490};
        GuiSelect* list = _Gui->CreateSelect(window, 5, 5, &setup);
        auto button = [&](int pX, const wchar_t* pCaption, void (TextureDebugger::*pCall)()) {
            // The buttons form a row at y 365 of the 400-high window: Debug at x 5, Update at 110
            // and Hide at 395, each 100 wide.
            GuiButton* b = _Gui->CreateButton(window, pX, 365, 100, 15, 0, 1, pCaption);
            b->_OnPress = boost::bind(pCall, this);
            return b;
        };
        _DebugButton = button(5, T::DebugTexture, &TextureDebugger::OnDebugTexture);
        _HideButton = button(395, T::Hide, &TextureDebugger::OnHide);
        _UpdateButton = button(110, T::UpdateList, &TextureDebugger::OnUpdateList);
        // _List is set only once every button exists.
        _List = list;
    } catch (...) {
        delete window;
        // The window goes with the list and buttons made so far, and _Window stays null.
        _DebugButton = _HideButton = _UpdateButton = nullptr;
        throw;
    }
    _Window = window;
    // _Window and _WindowAlive are set last, once the whole window is built.
    _WindowAlive = window->_Alive;
}

void TextureDebugger::DoTextureDebuggerUpdate() {
    if (!WindowAlive() || !HasChild(_Window, _List))
        return;
    // The list and _Textures are rebuilt in the same loop, so list item i describes _Textures[i].
    _List->Clear();
    _Textures.clear();
    for (Texture2D* texture : Texture2D::Registry.GetAll()) {
        const std::string text = T::ItemName + texture->_Name + T::ItemWidth + std::to_string(texture->_Image._Width) +
                                 T::ItemHeight + std::to_string(texture->_Image._Height);
        _List->AddItem(sys::Widen(text).c_str());
        // The id and serial are kept instead of the pointer, so ListedTextureAt can reject a
        // texture deleted since.
        _Textures.push_back(ListedTexture{texture->_Id, texture->_Serial});
    }
}

void TextureDebugger::OnUpdateList() { DoTextureDebuggerUpdate(); }

void TextureDebugger::DoShowTextureDebugger() {
    // If the window is already shown, nothing happens and the Gui is not activated again.
    if (!WindowAlive() || _Window->_Active)
        return;
    _Window->_Active = true;
    ShowGui(_Gui, true);
}

void TextureDebugger::OnHide() {
    if (!WindowAlive())
        return;
    _Window->_Active = false;
    // Hiding the list also deactivates the whole Gui.
    ShowGui(_Gui, false);
}

Texture2D* TextureDebugger::ListedTextureAt(int pIndex) const {
    // Covers a negative selection and an index past the end of the list.
    if (pIndex < 0 || static_cast<size_t>(pIndex) >= _Textures.size())
        return nullptr;
    const ListedTexture& listed = _Textures[static_cast<size_t>(pIndex)];
    Texture2D* texture = Texture2D::Registry.Get(listed._Id);
    // A texture with the same id but another serial counts as gone.
    return texture && texture->_Serial == listed._Serial ? texture : nullptr;
}

void TextureDebugger::OnDebugTexture() {
    if (!WindowAlive() || !HasChild(_Window, _List))
        return;
    // A texture deleted since the list was made is not opened.
    Texture2D* texture = ListedTextureAt(_List->_Selection);
    if (!texture)
        return;
    _Windows.reserve(_Windows.size() + 1);  // no throw once the window exists
    // The viewer is 512 by 512, and the new window opens at the list window's position.
    _Windows.push_back(new TextureDebuggingWindow(this, _Gui, _Window, 512, 512, texture));
}

void TextureDebugger::CloseWindow(TextureDebuggingWindow* pWindow) {
    // A pointer not in _Windows is ignored. It is erased before the delete, so the vector never
    // holds a deleted window.
    auto it = std::find(_Windows.begin(), _Windows.end(), pWindow);
    if (it == _Windows.end())
        return;
    _Windows.erase(it);
    delete pWindow;
}

}  // namespace renderer
