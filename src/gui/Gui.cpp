/*
 * Implements the Gui task's lifetime, its "GuiInit" and "GuiSetActive" handlers and its input
 * routing. The constructor connects every handler to the global messager, and the destructor cuts
 * those connections before anything is freed. DoGuiInit checks the slice, hands the previous
 * drawing resources to the renderer for deletion after the frame, and then builds new ones. Mouse
 * and character messages that name this Gui as owner go first to the capture, hover or focus
 * element, and otherwise to the top-level list from the front (index 0) backwards.
 */
#include "gui/Gui.h"

#include <algorithm>
#include <memory>

#include <GL/glew.h>

#include "core/NyException.h"
#include "core/messages/GlobalsMessages.h"
#include "core/messages/GuiMessages.h"
#include "core/messages/InputMessages.h"
#include "gui/GuiEventRect.h"
#include "gui/GuiTexts.h"
#include "renderer/Font.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderSlice.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/ImageReaders.h"
#include "renderer/resources/Shader.h"
#include "renderer/resources/Texture2D.h"
#include "renderer/resources/VertexBuffer.h"
#include "renderer/resources/XmlShader.h"

namespace renderer {

namespace {
const unsigned char kFocusMask = 10;  // characters and mouse
// The _Action values that SendFocus puts into the input-focus message.
const int kAcquire = 0;
const int kRelease = 1;
}  // namespace

// These are static, so every Gui measures a move's delta from the last move that any Gui handled;
// after ResetLastMousePosition the first move to 100, 40 gives a delta of 100, 40.
int Gui::_LastMouseX = 0;
int Gui::_LastMouseY = 0;

NY_CONNECT_HANDLERS(Gui, NY_GUI_HANDLERS)

Gui::Gui(OpenGL* pRenderer)
    : _GuiTexture(nullptr), _ElementBuffer(nullptr),
      _TextBuffer(nullptr), _GuiShader(nullptr), _TextureDebuggerShader(nullptr), _FontShader(nullptr),
      _ScreenfillShader(nullptr), _Pos2D(nullptr), _FontColor(nullptr), _WindowWidth(nullptr), _WindowHeight(nullptr),
      _RenderSliceNum(-1), _Renderer(pRenderer), _KeyboardFocus(nullptr), _MouseCapture(nullptr), _MouseHover(nullptr),
      _Messager(GlobalMessager) {
    _Name = GuiTexts::TaskName;
    _Active = false;  // not scheduled until "GuiSetActive"
    // The connections land in _Connections in NY_GUI_HANDLERS order; Disconnect and the destructor
    // cut them all.
    ConnectHandlers(_Messager, _Connections);
    // Standard alpha blending: an element pixel with alpha 0.25 keeps 75% of the picture beneath
    // it.
    _BlendState.blending = true;
    _BlendState.blendSrc = GL_SRC_ALPHA;
    _BlendState.blendDst = GL_ONE_MINUS_SRC_ALPHA;
}

Gui::~Gui() {
    // Cut first, so that no message can reach the Gui while its members are being freed.
    _Connections.clear();
    // Deleted at once, unlike in ReleaseResources; _FontShader is only looked up by GuiInit and is
    // not deleted here.
    delete _GuiTexture;
    delete _GuiShader;
    delete _ElementBuffer;
    delete _TextBuffer;
    delete _ScreenfillShader;
    delete _TextureDebuggerShader;
    _GuiTexture = nullptr;
    _GuiShader = _ScreenfillShader = _TextureDebuggerShader = nullptr;
    _ElementBuffer = _TextBuffer = nullptr;
    // Each element's destructor takes it out of the list.
    while (!_TopLevel.empty()) {
        // Only the front is deleted in each round, because the element's destructor changes the
        // list.
        GuiEventRect* front = _TopLevel.front();
        delete front;
        // An element that failed to unlink itself must not be deleted twice.
        if (!_TopLevel.empty() && _TopLevel.front() == front)
            _TopLevel.erase(_TopLevel.begin());
    }
    for (Font* font : _StyleFonts)
        delete font;
}

// A second "GuiInit" replaces what the first made. Render calls of the running frame may
// still name the old buffers, shaders and atlas: the renderer destroys them after the frame.
void Gui::ReleaseResources() {
    if (_ElementBuffer)
        _Renderer->DeleteAfterFrame(_ElementBuffer);
    if (_TextBuffer)
        _Renderer->DeleteAfterFrame(_TextBuffer);
    if (_ScreenfillShader)
        _Renderer->DeleteAfterFrame(_ScreenfillShader);
    if (_TextureDebuggerShader)
        _Renderer->DeleteAfterFrame(_TextureDebuggerShader);
    if (_GuiShader)
        _Renderer->DeleteAfterFrame(_GuiShader);
    if (_GuiTexture)
        _Renderer->DeleteAfterFrame(_GuiTexture);
    // The pointers must be nulled: the destructor deletes whatever they still name, which would
    // free objects already handed to DeleteAfterFrame a second time.
    _ElementBuffer = _TextBuffer = nullptr;
    _ScreenfillShader = _TextureDebuggerShader = _GuiShader = nullptr;
    _GuiTexture = nullptr;
}

// The tables are reset to empty because LoadStyles only adds; without this, a second "GuiInit"
// would append its styles after the old ones.
void Gui::ClearStyles() { _Styles = StyleTables(); }

void Gui::Disconnect() { _Connections.clear(); }

// Both pointers must be set before the size counts as known; the outputs must be non-null and are
// written in either case.
bool Gui::GetWindowSize(int* pWidth, int* pHeight) const {
    const bool known = _WindowWidth && _WindowHeight;
    *pWidth = known ? *_WindowWidth : 0;
    *pHeight = known ? *_WindowHeight : 0;
    return known;
}

// The slice is checked before any change, so an invalid slice throws and leaves the previous
// resources and styles in use.
void Gui::DoGuiInit(msgr::MsgGuiInit& pMsg) {
    const int slice = pMsg._RenderSlice;
    if (!_Renderer->IsValidRenderSlice(slice))
        throw NyException(GuiTexts::InvalidSlice, GuiTexts::WhereDoGuiInit);
    ReleaseResources();
    ClearStyles();

    _RenderSliceNum = slice;
    // The GUI draws as post-processing passes over the slice's picture.
    _Renderer->GetRenderSlice(slice)->SetPostProcessing(true);

    _ElementBuffer = new VertexBuffer(
        {{VertexBuffer::position, 2}, {VertexBuffer::color, 4}, {VertexBuffer::texcoord0, 2}}, GL_QUADS,
        GL_UNSIGNED_SHORT, true);
    _TextBuffer =
        new VertexBuffer({{VertexBuffer::position, 2}, {VertexBuffer::texcoord0, 2}}, GL_QUADS, GL_UNSIGNED_SHORT, true);

    // The font shader is looked up by name and stays owned elsewhere, so ReleaseResources leaves
    // it alone.
    _FontShader = Shader::GetShader(GuiTexts::FontShaderName);
    _Pos2D = _Renderer->GetShaderConstant("Pos2D");
    _FontColor = _Renderer->GetShaderConstant("FontColor");

    _ScreenfillShader = new XmlShader(_Renderer);
    _ScreenfillShader->Load(GuiTexts::ScreenfillShaderFile);
    _ScreenfillShader->Upload();
    _TextureDebuggerShader = new XmlShader(_Renderer);
    _TextureDebuggerShader->Load(GuiTexts::TextureDebuggerShaderFile);
    _TextureDebuggerShader->Upload();

    // ReleaseResources has already nulled the atlas and GUI shader, so the deletes inside these
    // two loaders do nothing on this path.
    LoadGuiTexture(GuiTexts::AtlasFile);
    LoadGuiShader(GuiTexts::GuiShaderFile);
    LoadStyles(GuiTexts::StyleFile);

    // Each message carries the address of a member pointer, so whatever answers sets _WindowWidth
    // or _WindowHeight itself; GetWindowSize reads through those pointers later.
    for (auto [name, target] :
         {std::make_pair("WindowWidth", &_WindowWidth), std::make_pair("WindowHeight", &_WindowHeight)}) {
        boost::shared_ptr<msgr::MsgGetGlobalInt> get(new msgr::MsgGetGlobalInt);
        get->_Name = name;
        get->_Value = target;
        msgr::Send(_Messager, get);
    }

    // The new slice takes the task's current visibility: it stays hidden before the first
    // "GuiSetActive" and stays shown if the GUI was already shown.
    _Renderer->GetRenderSlice(slice)->SetActive(_Active);
}

void Gui::LoadGuiTexture(const char* pPath) {
    delete _GuiTexture;
    _GuiTexture = new Texture2D(GuiTexts::AtlasName, _Renderer);
    LoadTga(pPath, &_GuiTexture->_Image);
    _GuiTexture->UploadImageData(Texture2D::NEAREST | Texture2D::CLAMP_S | Texture2D::CLAMP_T |
                                 Texture2D::NO_LOCAL_DATA);
}

void Gui::LoadGuiShader(const char* pPath) {
    delete _GuiShader;
    _GuiShader = new XmlShader(_Renderer);
    _GuiShader->Load(pPath);
    _GuiShader->Upload();
}

void Gui::SendFocus(int pAction) {
    boost::shared_ptr<msgr::MsgInputFocus> focus(new msgr::MsgInputFocus);
    focus->_Action = pAction;
    focus->_Mask = kFocusMask;
    // The owner is this Gui, which is what DoMouse and DoKeyboardChar check incoming messages
    // against.
    focus->_Owner = this;
    msgr::Send(_Messager, focus);
}

void Gui::DoGuiSetActive(msgr::MsgGuiSetActive& pMsg) {
    const bool active = pMsg._Active;
    // Before "GuiInit" there is no slice to show or hide.
    RenderSlice* slice = _Renderer ? _Renderer->GetRenderSlice(_RenderSliceNum) : nullptr;
    // From inactive, a request to show activates the task and takes the focus once; in both cases
    // the slice follows the request.
    if (!_Active) {
        if (active) {
            _Active = true;
            SendFocus(kAcquire);
        }
        if (slice)
            slice->SetActive(active);
        return;
    }
    // Already active: showing again only makes sure the slice is visible and takes the focus no
    // second time.
    if (active) {
        if (slice)
            slice->SetActive(true);
        return;
    }
    // Hiding waits until no top-level element is active any more.
    for (GuiEventRect* element : _TopLevel)
        if (element->_Active)
            return;
    _Active = false;
    SendFocus(kRelease);
    if (slice)
        slice->SetActive(false);
}

void Gui::DoMouse(msgr::MsgMouse& pMsg) {
    if (pMsg._Owner != this)
        return;
    // Kind 0 is a button press, 1 a release and 2 a move; any other kind is ignored.
    switch (pMsg._Kind) {
    case 0:
        MouseDown(pMsg._Button, pMsg._AbsX, pMsg._AbsY);
        break;
    case 1:
        MouseUp(pMsg._Button, pMsg._AbsX, pMsg._AbsY);
        break;
    case 2: {
        const int x = pMsg._AbsX, y = pMsg._AbsY;
        const int dx = x - _LastMouseX, dy = y - _LastMouseY;
        MouseMove(x, y, dx, dy);
        // The last position is stored only after MouseMove returns, so the elements see the delta
        // from the previous move.
        _LastMouseX = x;
        _LastMouseY = y;
        break;
    }
    default:
        break;
    }
}

void Gui::DoKeyboardChar(msgr::MsgKeyboardChar& pMsg) {
    if (pMsg._Owner != this)
        return;
    KeyboardChar(static_cast<unsigned short>(pMsg._Char));
}

void Gui::DoGuiAddCharsToFonts(msgr::MsgGuiAddCharsToFonts& pMsg) { Font::AddCharsToAllFonts(pMsg._Chars); }

void Gui::ResetLastMousePosition() { _LastMouseX = _LastMouseY = 0; }

void Gui::MouseDown(int pButton, int pX, int pY) {
    // The capture element gets the event first; when it declines, the capture is dropped and the
    // list gets the same event.
    if (_MouseCapture) {
        if (_MouseCapture->OnMouseDown(nullptr, pButton, pX, pY))
            return;
        _MouseCapture = nullptr;
    }
    for (size_t i = 0; i < _TopLevel.size(); ++i) {
        GuiEventRect* element = _TopLevel[i];
        // The copied shared flag outlives the element, so it can still be read after a callback
        // has deleted the element.
        const std::shared_ptr<bool> alive = element->_Alive;
        if (!element->OnMouseDown(nullptr, pButton, pX, pY))
            continue;
        // The element's callbacks may have deleted it or changed the list: look it up again,
        // and leave the list alone when it is gone.
        if (i > 0 && *alive) {
            auto it = std::find(_TopLevel.begin(), _TopLevel.end(), element);
            if (it != _TopLevel.end())
                std::rotate(_TopLevel.begin(), it, it + 1);
        }
        return;
    }
}

void Gui::MouseUp(int pButton, int pX, int pY) {
    if (_MouseCapture) {
        if (_MouseCapture->OnMouseUp(nullptr, pButton, pX, pY))
            return;
        _MouseCapture = nullptr;
    }
    // Release events never reorder the list; the first element that takes the event ends the
    // routing.
    for (size_t i = 0; i < _TopLevel.size(); ++i)
        if (_TopLevel[i]->OnMouseUp(nullptr, pButton, pX, pY))
            return;
}

void Gui::MouseMove(int pX, int pY, int pDX, int pDY) {
    if (_MouseHover) {
        if (_MouseHover->OnMouseMove(nullptr, pX, pY, pDX, pDY))
            return;
        // A hover element that declines the move loses the hover, and the move then goes through
        // the list.
        _MouseHover = nullptr;
    }
    for (size_t i = 0; i < _TopLevel.size(); ++i)
        if (_TopLevel[i]->OnMouseMove(nullptr, pX, pY, pDX, pDY))
            return;
}

void Gui::KeyboardChar(unsigned short pChar) {
    // Characters are dropped while no element has the keyboard focus.
    if (_KeyboardFocus)
        _KeyboardFocus->OnChar(static_cast<wchar_t>(pChar));
}

// A new top-level element goes to the front, ahead of every existing one.
void Gui::AddTopLevel(GuiEventRect* pElement) { _TopLevel.insert(_TopLevel.begin(), pElement); }

void Gui::RemoveTopLevel(GuiEventRect* pElement) {
    auto it = std::find(_TopLevel.begin(), _TopLevel.end(), pElement);
    if (it != _TopLevel.end())
        _TopLevel.erase(it);
}

void Gui::BringToForeground(GuiEventRect* pElement) {
    auto it = std::find(_TopLevel.begin(), _TopLevel.end(), pElement);
    // Only a top-level element can be brought forward; any other element throws NyException and
    // leaves the list unchanged.
    if (it == _TopLevel.end())
        throw NyException(GuiTexts::NotTopLevel, GuiTexts::WhereBringToForeground);
    std::rotate(_TopLevel.begin(), it, it + 1);
}

void Gui::Forget(GuiEventRect* pElement) {
    if (_KeyboardFocus == pElement)
        _KeyboardFocus = nullptr;
    if (_MouseCapture == pElement)
        _MouseCapture = nullptr;
    if (_MouseHover == pElement)
        _MouseHover = nullptr;
}

}  // namespace renderer
