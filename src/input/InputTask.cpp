/*
 * Reads the keyboard, the mouse and up to four controllers through OIS and turns each OIS callback
 * into a message for the newest owner registered for that kind of input. The constructor asks for
 * the window handle, then creates the input system, the devices and Unicode text, and captures
 * once, in that order. Failures other than the controllers' are kept as an init error for
 * RethrowInitError instead of being thrown. Work captures the devices, which fires the callbacks
 * below. DoInputFocus keeps four owner stacks; the Send methods read the top of the matching stack
 * for each message.
 */
#include "input/InputTask.h"

#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <map>

#include "core/messages/CoreMessages.h"
#include "core/messages/WindowMessages.h"
#include "input/ConsoleKey.h"
#include "platform/Pointer.h"

namespace input {

namespace {

// Fixed texts for errors and warnings; most of them are prefixes to which OIS's own exception text
// is appended.
struct Texts {
    const char* noWindow = "No InputStream detected";
    const char* whereInput = "Input";
    const char* whereKeyboard = "Input - Keyboard";
    const char* managerFailed = "Problem InputManager init OIS\n";
    const char* keyboardFailed = "Problem beim initialisieren des Keyboards OIS:\n";
    const char* mouseFailed = "Problem beim initialisieren der Maus:\n";
    const char* controllersFailed = "Problem beim Initialisieren der Controller:\n  OIS: ";
    const char* unicodeFailed = "Fehler beim Setzen von Unicode";
    const char* captureFailed = "OIS:\t ";
} const kTexts;

// Owners are pushed in the order they ask, so the last one gets the input; with no owner, messages
// carry null.
void* Newest(const std::vector<void*>& pOwners) { return pOwners.empty() ? nullptr : pOwners.back(); }

// OIS decodes key text through the C library's multibyte functions: in a locale that is not
// UTF-8 (the plain C locale when LANG is unset) it misreads every non-ASCII key.
void UseUtf8CharacterLocale() {
    // Only LC_CTYPE changes, and only when the codeset is not already UTF-8; if neither spelling
    // of the C UTF-8 locale exists, the locale stays as it was.
    const char* codeset = nl_langinfo(CODESET);
    if (codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0))
        return;
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        std::setlocale(LC_CTYPE, "C.utf8");
}

}  // namespace

// One centred flag per axis index; being static, the flags are shared by every controller and
// every InputTask, and all start false.
bool InputTask::AxisCentred[InputTask::kAxisCount] = {};

NY_CONNECT_HANDLERS(InputTask, NY_INPUT_HANDLERS)

InputTask::InputTask(msgr::Messager* pMessager, int pWidth, int pHeight)
    : _Hwnd(0),
      _Messager(pMessager),
      _InputManager(nullptr),
      _Keyboard(nullptr),
      _Mouse(nullptr),
      _JoySticks{nullptr, nullptr, nullptr, nullptr},
      _NumKeyboards(0),
      _NumMice(0),
      _NumControllers(0),
      _AreaWidth(std::max(pWidth, 0)),
      _AreaHeight(std::max(pHeight, 0)),
      _PointerKnown(false),
      _PointerX(0),
      _PointerY(0) {
    // The signals are fetched once here; every Send method calls them directly.
    _KeyboardCharSignal = msgr::GetSignal<msgr::MsgKeyboardChar>(pMessager);
    _KeyboardKeySignal = msgr::GetSignal<msgr::MsgKeyboardKey>(pMessager);
    _ControllerSignal = msgr::GetSignal<msgr::MsgController>(pMessager);
    _MouseSignal = msgr::GetSignal<msgr::MsgMouse>(pMessager);
    ConnectHandlers(pMessager, _Connections);
    _Name = "InputTask";
    _Parallel = false;
    _MainThreadOnly = true;

    // _Hwnd starts at 0, so a 0 after the request means no window handle was given.
    AskWindow();
    if (_Hwnd == 0) {
        _InitError.reset(new NyException(kTexts.noWindow, kTexts.whereInput));
        return;  // there is no window to open devices on
    }
    // The pointer query lets SendMouse use the real pointer position in this window.
    _Pointer.reset(new platform::PointerQuery(_Hwnd));
    if (!CreateInputSystem())
        return;  // no input system: no device counts, no devices
    CreateKeyboard();
    CreateMouse(pWidth, pHeight);
    CreateControllers();
    // The Unicode setup and the first capture each skip a device that failed to open.
    UseUnicodeText();
    CaptureFirstEvents();
}

void InputTask::AskWindow() {
    boost::shared_ptr<msgr::MsgGetHwnd> ask(new msgr::MsgGetHwnd);
    // The receiver writes the handle through this pointer; the constructor reads _Hwnd right after
    // Send returns.
    ask->_Hwnd = &_Hwnd;
    msgr::Send(_Messager, ask);
}

bool InputTask::CreateInputSystem() {
    // OIS on X11 grabs and hides the pointer and grabs the keyboard unless told not to.
    OIS::ParamList params;
    params.insert(std::make_pair(std::string("WINDOW"), std::to_string(_Hwnd)));
    params.insert(std::make_pair(std::string("x11_mouse_grab"), std::string("false")));
    params.insert(std::make_pair(std::string("x11_keyboard_grab"), std::string("false")));
    params.insert(std::make_pair(std::string("x11_mouse_hide"), std::string("false")));
    // The locale has to be UTF-8 before OIS starts, since OIS decodes key text through it.
    UseUtf8CharacterLocale();
    try {
        _InputManager = OIS::InputManager::createInputSystem(params);
        _InputManager->enableAddOnFactory(OIS::InputManager::AddOn_All);
    } catch (const OIS::Exception& e) {
        StoreInitError(std::string(kTexts.managerFailed) + e.eText, kTexts.whereInput);
        // A null manager makes the destructor skip destroyInputSystem.
        _InputManager = nullptr;
        return false;
    }
    // These are the counts OIS found, taken before any device is opened.
    _NumKeyboards = _InputManager->getNumberOfDevices(OIS::OISKeyboard);
    _NumMice = _InputManager->getNumberOfDevices(OIS::OISMouse);
    _NumControllers = _InputManager->getNumberOfDevices(OIS::OISJoyStick);
    return true;
}

void InputTask::CreateKeyboard() {
    try {
        // The true asks for a buffered device: its events arrive through the callbacks set next,
        // when capture runs.
        _Keyboard = static_cast<OIS::Keyboard*>(_InputManager->createInputObject(OIS::OISKeyboard, true, ""));
        _Keyboard->setEventCallback(this);
    } catch (const OIS::Exception& e) {
        _Keyboard = nullptr;
        StoreInitError(std::string(kTexts.keyboardFailed) + e.eText, kTexts.whereInput);
    }
}

void InputTask::CreateMouse(int pWidth, int pHeight) {
    try {
        _Mouse = static_cast<OIS::Mouse*>(_InputManager->createInputObject(OIS::OISMouse, true, ""));
        _Mouse->setEventCallback(this);
        const OIS::MouseState& ms = _Mouse->getMouseState();
        // OIS clamps its absolute mouse coordinates to this width and height.
        ms.width = pWidth;
        ms.height = pHeight;
    } catch (const OIS::Exception& e) {
        _Mouse = nullptr;
        StoreInitError(std::string(kTexts.mouseFailed) + e.eText, kTexts.whereInput);
    }
}

void InputTask::CreateControllers() {
    try {
        // Only four controllers fit _JoySticks; any more are counted but never opened.
        int n = std::min(_NumControllers, 4);
        for (int i = 0; i < n; ++i) {
            _JoySticks[i] = static_cast<OIS::JoyStick*>(_InputManager->createInputObject(OIS::OISJoyStick, true, ""));
            _JoySticks[i]->setEventCallback(this);
        }
    } catch (const OIS::Exception& e) {
        // One failing controller drops all of them and zeroes the count; this only sends a warning
        // and is no init error.
        for (auto& j : _JoySticks)
            j = nullptr;
        _NumControllers = 0;
        SendWarning(std::string(kTexts.controllersFailed) + e.eText);
    }
}

void InputTask::UseUnicodeText() {
    if (!_Keyboard)
        return;
    _Keyboard->setTextTranslation(OIS::Keyboard::Unicode);
    // Reading the translation back detects a keyboard that did not accept Unicode.
    if (_Keyboard->getTextTranslation() != OIS::Keyboard::Unicode)
        StoreInitError(kTexts.unicodeFailed, kTexts.whereKeyboard);
    UseUtf8CharacterLocale();
}

void InputTask::CaptureFirstEvents() {
    // Events queued before the first frame would otherwise be lost.
    try {
        // Exceptions here are dropped; later captures in Work report theirs as warnings.
        if (_Keyboard)
            _Keyboard->capture();
        if (_Mouse)
            _Mouse->capture();
    } catch (const OIS::Exception&) {
    }
}

InputTask::~InputTask() {
    if (_InputManager)
        OIS::InputManager::destroyInputSystem(_InputManager);
}

void InputTask::Work(uint32_t) {
    // Cleared each frame, so SendMouse asks for the pointer position at most once per Work, at the
    // first mouse event, and reuses it.
    _PointerKnown = false;
    try {
        if (_Keyboard)
            _Keyboard->capture();
        if (_Mouse)
            _Mouse->capture();
        // Controllers are captured only here, not in the first capture.
        for (OIS::JoyStick* j : _JoySticks)
            if (j)
                j->capture();
    } catch (const OIS::Exception& e) {
        // A throwing device also skips the devices after it for this frame.
        SendWarning(std::string(kTexts.captureFailed) + e.eText);
    }
}

unsigned InputTask::KeyCharacter(int pKey, unsigned pText) {
    // A few key codes get fixed characters regardless of OIS's text; any other key keeps the low
    // 16 bits of that text, and 0 means no character is sent.
    switch (pKey) {
        case 71: return 55;
        case 72: return 56;
        case 73: return 57;
        case 75: return 52;
        case 76: return 53;
        case 77: return 54;
        case 79: return 49;
        case 80: return 50;
        case 81: return 51;
        case 82: return 48;
        case 156: return 13;
        case 179: return 44;
        default: return pText & 0xFFFFu;
    }
}

int InputTask::PovCode(int d) {
    const bool n = d & OIS::Pov::North, s = d & OIS::Pov::South, e = d & OIS::Pov::East, w = d & OIS::Pov::West;
    // Diagonals are tested first: North with West gives 2 rather than 1, a lone South gives 4, and
    // no direction gives 0.
    if (n && w) return 2;
    if (n && e) return 3;
    if (s && w) return 5;
    if (s && e) return 6;
    if (s) return 4;
    if (n) return 1;
    if (w) return 7;
    if (e) return 8;
    return 0;
}

void InputTask::SendKey(bool pPressed, int pKey, unsigned pText) {
    {
        msgr::MessagePtr msg(new msgr::MsgKeyboardKey);
        auto* m = static_cast<msgr::MsgKeyboardKey*>(msg.get());
        // Every key change, press or release, goes out as a key message first.
        m->_Owner = Newest(_KeyboardKeyOwners);
        m->_Pressed = pPressed;
        m->_Key = pKey;
        (*_KeyboardKeySignal)(&msg);
    }
    // The console key's own character is typed nowhere (see input/ConsoleKey.h).
    if (!pPressed || pKey == ConsoleKey)
        return;
    // Releases always pass 0 as text, but they have already returned above.
    unsigned ch = KeyCharacter(pKey, pText);
    if (ch == 0)
        return;
    // The owner is read only now: the key's receivers may have changed the focus.
    msgr::MessagePtr msg(new msgr::MsgKeyboardChar);
    auto* m = static_cast<msgr::MsgKeyboardChar*>(msg.get());
    m->_Owner = Newest(_KeyboardCharOwners);
    m->_Char = static_cast<wchar_t>(ch);
    (*_KeyboardCharSignal)(&msg);
}

// The kind comes from the callbacks below: 0 for a press, 1 for a release, 2 for a move.
void InputTask::SendMouse(int pKind, const OIS::MouseState& s, int pButton) {
    msgr::MessagePtr msg(new msgr::MsgMouse);
    auto* m = static_cast<msgr::MsgMouse*>(msg.get());
    m->_Owner = Newest(_MouseOwners);
    m->_Kind = pKind;
    // OIS's absolute values only add up movements from where it put the pointer at start.
    m->_AbsX = s.X.abs;
    m->_AbsY = s.Y.abs;
    // A failed pointer query keeps OIS's values and is retried at the next mouse event.
    if (!_PointerKnown && _Pointer)
        _PointerKnown = _Pointer->Position(&_PointerX, &_PointerY);
    if (_PointerKnown) {
        m->_AbsX = _PointerX;
        m->_AbsY = _PointerY;
    }
    // While a button is held the pointer may leave the window and still report here.
    m->_AbsX = std::min(std::max(m->_AbsX, 0), _AreaWidth);
    m->_AbsY = std::min(std::max(m->_AbsY, 0), _AreaHeight);
    m->_RelX = s.X.rel;
    m->_RelY = s.Y.rel;
    m->_AbsWheel = s.Z.abs;
    m->_RelWheel = s.Z.rel;
    m->_Button = pButton;
    (*_MouseSignal)(&msg);
}

void InputTask::SendController(int pKind, int pController, int pIndex, int pValue, float pY, float pZ, bool pFloat,
                               float pX) {
    msgr::MessagePtr msg(new msgr::MsgController);
    auto* m = static_cast<msgr::MsgController*>(msg.get());
    m->_Owner = Newest(_ControllerOwners);
    m->_Kind = pKind;
    m->_Controller = pController;
    m->_Index = pIndex;
    // pFloat picks where the main value goes: true stores pX in _X, false stores pValue in _Value;
    // the other field is not set here.
    if (pFloat)
        m->_X = pX;
    else
        m->_Value = pValue;
    m->_Y = pY;
    m->_Z = pZ;
    (*_ControllerSignal)(&msg);
}

void InputTask::SendAxis(int pController, int pAxis, int pValue) {
    // An axis index outside the table has no flag.
    bool* centred = (pAxis >= 0 && pAxis < kAxisCount) ? &AxisCentred[pAxis] : nullptr;
    // Values within 5000 either side count as centred and are sent once as 0: 8000, 3000, 2000
    // send 8000, 0 and then nothing, and a later -6000 is sent again.
    if (pValue > 5000 || pValue < -5000) {
        if (centred)
            *centred = false;
        SendController(2, pController, pAxis, pValue);
    } else if (!centred || !*centred) {
        if (centred)
            *centred = true;
        SendController(2, pController, pAxis, 0);
    }
}

bool InputTask::keyPressed(const OIS::KeyEvent& e) {
    SendKey(true, e.key, e.text);
    return true;
}

bool InputTask::keyReleased(const OIS::KeyEvent& e) {
    SendKey(false, e.key, 0);
    return true;
}

bool InputTask::mouseMoved(const OIS::MouseEvent& e) {
    SendMouse(2, e.state, 0);
    return true;
}

bool InputTask::mousePressed(const OIS::MouseEvent& e, OIS::MouseButtonID id) {
    SendMouse(0, e.state, id);
    return true;
}

bool InputTask::mouseReleased(const OIS::MouseEvent& e, OIS::MouseButtonID id) {
    SendMouse(1, e.state, id);
    return true;
}

bool InputTask::buttonPressed(const OIS::JoyStickEvent& e, int button) {
    // A device that is not one of the four opened controllers is reported as controller -1.
    SendController(0, GetJoyStickIndex(e.device), button, 0);
    return true;
}

bool InputTask::buttonReleased(const OIS::JoyStickEvent& e, int button) {
    SendController(1, GetJoyStickIndex(e.device), button, 0);
    return true;
}

bool InputTask::axisMoved(const OIS::JoyStickEvent& e, int axis) {
    // An axis index outside the state's axes reads as 0.
    int v = (axis >= 0 && static_cast<size_t>(axis) < e.state.mAxes.size()) ? e.state.mAxes[axis].abs : 0;
    SendAxis(GetJoyStickIndex(e.device), axis, v);
    return true;
}

bool InputTask::povMoved(const OIS::JoyStickEvent& e, int pov) {
    // A POV index outside 0 to 3 reads as no direction and so sends 0.
    int d = (pov >= 0 && pov < 4) ? e.state.mPOV[pov].direction : 0;
    SendController(3, GetJoyStickIndex(e.device), pov, PovCode(d));
    return true;
}

bool InputTask::vector3Moved(const OIS::JoyStickEvent& e, int index) {
    OIS::Vector3 v(0, 0, 0);
    if (index >= 0 && static_cast<size_t>(index) < e.state.mVectors.size())
        v = e.state.mVectors[index];
    // The vector's x, y and z all travel as floats under kind 4, with no integer value.
    SendController(4, GetJoyStickIndex(e.device), index, 0, v.y, v.z, true, v.x);
    return true;
}

int InputTask::GetJoyStickIndex(const OIS::Object* pDevice) const {
    for (int i = 0; i < 4; ++i)
        if (_JoySticks[i] && _JoySticks[i] == pDevice)
            return i;
    return -1;
}

void InputTask::DoGetInputInfo(msgr::MsgGetInputInfo& pMsg) {
    // A null target pointer is skipped; the controller count may exceed the four opened devices,
    // or be 0 after a failure.
    if (pMsg._Keyboards)
        *pMsg._Keyboards = _NumKeyboards;
    if (pMsg._Mice)
        *pMsg._Mice = _NumMice;
    if (pMsg._Controllers)
        *pMsg._Controllers = _NumControllers;
}

void InputTask::DoInputFocus(msgr::MsgInputFocus& pMsg) {
    // Mask bits in order: 1 key events, 2 characters, 4 controllers, 8 mouse.
    std::vector<void*>* lists[4] = {&_KeyboardKeyOwners, &_KeyboardCharOwners, &_ControllerOwners, &_MouseOwners};
    switch (pMsg._Action) {
        // Action 0 pushes the owner onto each list whose bit is set; the same owner may appear
        // more than once.
        case 0:
            for (int bit = 0; bit < 4; ++bit)
                if (pMsg._Mask & (1 << bit))
                    lists[bit]->push_back(pMsg._Owner);
            break;
        case 1:
            // Action 1 removes every copy of the owner from all four lists, whatever the mask.
            for (auto* l : lists)
                l->erase(std::remove(l->begin(), l->end(), pMsg._Owner), l->end());
            break;
        case 2: {
            int bit = -1;
            // Action 2 answers only for a mask with a single bit set: mask 3 gives a null owner.
            switch (pMsg._Mask) {
                case 1: bit = 0; break;
                case 2: bit = 1; break;
                case 4: bit = 2; break;
                case 8: bit = 3; break;
            }
            // The answer goes back in the message's own _Owner field.
            pMsg._Owner = bit < 0 ? nullptr : Newest(*lists[bit]);
            break;
        }
        default:
            break;
    }
}

void InputTask::RethrowInitError() {
    // Throws a new exception built from the stored text and place, and leaves the stored error in
    // place.
    if (_InitError)
        throw NyException(_InitError->_Message, _InitError->_Where);
}

void InputTask::StoreInitError(const std::string& pText, const char* pWhere) {
    // A later failure replaces an earlier one, so only the last error is rethrown; each is also
    // sent as a warning.
    _InitError.reset(new NyException(pText, pWhere));
    SendWarning(pText);
}

void InputTask::SendWarning(const std::string& pText) { msgr::SendWarning(_Messager, pText); }

}  // namespace input
