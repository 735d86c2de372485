#pragma once
// The input task: opens keyboard, mouse and controllers through OIS on the application
// window and turns their buffered events, once per frame, into the messages
// "KeyboardKey", "KeyboardChar", "Mouse" and "Controller". Each message names the newest
// holder of its kind's input focus ("InputFocus": action 0 take, 1 give back, 2 query;
// mask 1 keys, 2 characters, 4 controllers, 8 mouse); only that receiver should act on it.
//
//   input::InputTask* in = new input::InputTask(messager, width, height);  // after "CreateWindow"
//   manager->AddTask(in);
#include <memory>
#include <string>
#include <vector>

#include <OIS.h>


#include "core/HandlerList.h"
#include "core/NyException.h"
#include "core/messages/InputMessages.h"
#include "core/tasks/Task.h"

// The input task's messages, in connection order.
#define NY_INPUT_HANDLERS(CLASS, NONE) \
    CLASS(MsgInputFocus, DoInputFocus) \
    CLASS(MsgGetInputInfo, DoGetInputInfo)

namespace platform {
class PointerQuery;
}

namespace input {

typedef OIS::MouseButtonID MouseButtonId;

class InputTask : public OIS::KeyListener, public OIS::MouseListener, public OIS::JoyStickListener, public tsk::Task {
public:
    InputTask(msgr::Messager* pMessager, int pWidth, int pHeight);
    ~InputTask() override;

    void Work(uint32_t pThread) override;

    bool keyPressed(const OIS::KeyEvent& e) override;
    bool keyReleased(const OIS::KeyEvent& e) override;
    bool mouseMoved(const OIS::MouseEvent& e) override;
    bool mousePressed(const OIS::MouseEvent& e, OIS::MouseButtonID id) override;
    bool mouseReleased(const OIS::MouseEvent& e, OIS::MouseButtonID id) override;
    bool buttonPressed(const OIS::JoyStickEvent& e, int button) override;
    bool buttonReleased(const OIS::JoyStickEvent& e, int button) override;
    bool axisMoved(const OIS::JoyStickEvent& e, int axis) override;
    bool povMoved(const OIS::JoyStickEvent& e, int pov) override;
    bool vector3Moved(const OIS::JoyStickEvent& e, int index) override;

    NY_DECLARE_HANDLERS(NY_INPUT_HANDLERS)
    int GetJoyStickIndex(const OIS::Object* pDevice) const;
    void RethrowInitError();

    // The character a key press produces: OIS's text, fixed for the numpad keys.
    static unsigned KeyCharacter(int pKey, unsigned pText);
    // The code a POV direction is reported with.
    static int PovCode(int pDirection);

    // Send helpers, also used by tests to feed events without devices.
    void SendKey(bool pPressed, int pKey, unsigned pText);
    void SendMouse(int pKind, const OIS::MouseState& pState, int pButton);
    void SendController(int pKind, int pController, int pIndex, int pValue, float pY = 0, float pZ = 0,
                        bool pFloat = false, float pX = 0);
    void SendAxis(int pController, int pAxis, int pValue);

    unsigned long _Hwnd;
    msgr::Messager* _Messager;
    OIS::InputManager* _InputManager;
    OIS::Keyboard* _Keyboard;
    OIS::Mouse* _Mouse;
    OIS::JoyStick* _JoySticks[4];
    std::vector<void*> _KeyboardKeyOwners;
    std::vector<void*> _KeyboardCharOwners;
    std::vector<void*> _ControllerOwners;
    std::vector<void*> _MouseOwners;
    msgr::Signal* _KeyboardCharSignal;
    msgr::Signal* _KeyboardKeySignal;
    msgr::Signal* _ControllerSignal;
    msgr::Signal* _MouseSignal;
    int _NumKeyboards;
    int _NumMice;
    int _NumControllers;
    std::unique_ptr<NyException> _InitError;

    // One flag per axis number: the centred value of that axis was reported.
    static const int kAxisCount = 64;
    static bool AxisCentred[kAxisCount];

private:
    // The steps of the constructor, in their order. CreateInputSystem is false when OIS
    // cannot start; each device that fails is stored as the start failure and left out.
    void AskWindow();
    bool CreateInputSystem();
    void CreateKeyboard();
    void CreateMouse(int pWidth, int pHeight);
    void CreateControllers();
    void UseUnicodeText();
    void CaptureFirstEvents();

    void SendWarning(const std::string& pText);
    // Stores a failure of the device set-up and reports it as a warning: start-up never
    // asks for it, and the engine runs on without that device.
    void StoreInitError(const std::string& pText, const char* pWhere);

    // The mouse area: the window size at start-up. Absolute positions are kept within
    // 0..width and 0..height (both ends included), the bounds the input library gives its
    // own sum of movements when it holds the pointer.
    int _AreaWidth;
    int _AreaHeight;
    // The pointer's real position, asked once per frame at the first mouse event.
    std::unique_ptr<platform::PointerQuery> _Pointer;
    bool _PointerKnown;
    int _PointerX;
    int _PointerY;
    // Cut when the object goes, so that no message reaches it afterwards.
    msgr::ConnectionList _Connections;
};

}  // namespace input
