// The input task without an X server: key events with OIS's text, the numpad table, the
// console key's character, controllers from a fake OIS device (no joystick exists here):
// the axis dead zone, POV codes, vectors and a failing capture; the focus protocol; the
// input test listener's texts.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/messages/CoreMessages.h"
#include "core/messages/InputMessages.h"
#include "input/InputTask.h"
#include "input/InputTest.h"

namespace {

// A controller as OIS would report it: each capture delivers the queued changes to its
// listener, or throws when told to.
class FakeJoyStick : public OIS::JoyStick {
public:
    // The axis and vector arrays are sized here so that Axis can index up to 7 and Vector up to 1.
    FakeJoyStick() : OIS::JoyStick("fake", true, 0, nullptr) {
        mState.mAxes.resize(8);
        mState.mVectors.resize(2);
    }
    // Overrides the OIS interface requires; they do nothing here.
    void setBuffered(bool) override {}
    OIS::Interface* queryInterface(OIS::Interface::IType) override { return nullptr; }
    void _initialize() override {}
    void capture() override {
        // The throw comes before counting or delivering, so queued changes wait for the next
        // capture.
        if (failNext) {
            failNext = false;
            throw OIS::Exception(OIS::E_General, "device gone", __LINE__, __FILE__);
        }
        ++captures;
        // The queue is moved out and cleared before it runs, so a change that queues another lands
        // in the next capture and does not extend this loop.
        auto pending = std::move(queue);
        queue.clear();
        for (auto& change : pending)
            change();
    }
    // At capture, stores the absolute value and reports it to the listener that setEventCallback
    // installed.
    void Axis(int pAxis, int pValue) {
        queue.push_back([this, pAxis, pValue] {
            mState.mAxes[static_cast<size_t>(pAxis)].abs = pValue;
            mListener->axisMoved(OIS::JoyStickEvent(this, mState), pAxis);
        });
    }
    void Pov(int pPov, int pDirection) {
        queue.push_back([this, pPov, pDirection] {
            mState.mPOV[pPov].direction = pDirection;
            mListener->povMoved(OIS::JoyStickEvent(this, mState), pPov);
        });
    }
    // A button changes no state; only the press or release event is sent.
    void Button(int pButton, bool pPressed) {
        queue.push_back([this, pButton, pPressed] {
            OIS::JoyStickEvent e(this, mState);
            pPressed ? mListener->buttonPressed(e, pButton) : mListener->buttonReleased(e, pButton);
        });
    }
    void Vector(int pIndex, float pX, float pY, float pZ) {
        // Captures by value, this included, so the change does not depend on the caller's
        // variables.
        queue.push_back([=] {
            mState.mVectors[static_cast<size_t>(pIndex)] = OIS::Vector3(pX, pY, pZ);
            mListener->vector3Moved(OIS::JoyStickEvent(this, mState), pIndex);
        });
    }
    // Changes waiting for the next capture; captures counts only captures that did not throw.
    std::vector<std::function<void()>> queue;
    bool failNext = false;
    int captures = 0;
};

// One message seen on the bus, flattened to the field layout given below.
struct Sent {
    std::string name;
    void* owner;
    int a, b, c, d;  // key: pressed, key; char: code; controller: kind, controller, index, value
    float x, y, z;
};

class InputTaskTest : public ::testing::Test {
protected:
    msgr::Messager m;
    std::vector<Sent> sent;
    std::vector<std::string> warnings, debug;
    // The handlers stay attached for as long as these connections are kept, which is the whole
    // test.
    std::vector<msgr::ScopedConnection> connections;
    std::unique_ptr<input::InputTask> task;
    // Declared after task, so they are destroyed before it; TearDown has already cleared the
    // task's pointers to them.
    FakeJoyStick pads[2];

    void SetUp() override {
        // Registers the message types so that GetSignal finds the signals used below.
        msgr::RegisterMessages(&m, nullptr, nullptr);
        auto on = [&](const char* pName, std::function<void(msgr::MessagePtr*)> pFn) {
            connections.emplace_back(m.GetSignal(pName)->connect(pFn));
        };
        on("KeyboardKey", [&](msgr::MessagePtr* p) {
            auto* k = static_cast<msgr::MsgKeyboardKey*>(p->get());
            sent.push_back({"key", k->_Owner, k->_Pressed, k->_Key, 0, 0, 0, 0, 0});
        });
        on("KeyboardChar", [&](msgr::MessagePtr* p) {
            auto* k = static_cast<msgr::MsgKeyboardChar*>(p->get());
            sent.push_back({"char", k->_Owner, static_cast<int>(k->_Char), 0, 0, 0, 0, 0, 0});
        });
        on("Controller", [&](msgr::MessagePtr* p) {
            auto* c = static_cast<msgr::MsgController*>(p->get());
            // d holds the value for every kind but 4; x is filled only for kind 4, while y and z
            // are always copied.
            sent.push_back({"controller", c->_Owner, c->_Kind, c->_Controller, c->_Index,
                            c->_Kind == 4 ? 0 : c->_Value, c->_Kind == 4 ? c->_X : 0, c->_Y, c->_Z});
        });
        on("Warning", [&](msgr::MessagePtr* p) { warnings.push_back(static_cast<msgr::MsgWarning*>(p->get())->_Text); });
        on("DebugOutput",
           [&](msgr::MessagePtr* p) { debug.push_back(static_cast<msgr::MsgDebugOutput*>(p->get())->_Text); });
        // Nothing answers "GetHwnd" with a window: the task opens no device.
        task.reset(new input::InputTask(&m, 64, 48));
        // AxisCentred is static and outlives a test, so it is cleared to give each test axes that
        // are not yet marked centred.
        for (bool& f : input::InputTask::AxisCentred)
            f = false;
    }
    void TearDown() override {
        for (auto& slot : task->_JoySticks)
            slot = nullptr;  // the fakes belong to the test
    }
    // Puts the first pSlots fakes in the task's controller slots and makes the task their
    // listener, so Work's captures reach it.
    void Plug(int pSlots) {
        for (int i = 0; i < pSlots; ++i) {
            task->_JoySticks[i] = &pads[i];
            pads[i].setEventCallback(task.get());
        }
    }
    // Action 0 acquires the kinds in pMask for pOwner and 1 releases them; each kind is one bit of
    // the mask.
    void Focus(int pAction, unsigned char pMask, void* pOwner) {
        msgr::MessagePtr msg(new msgr::MsgInputFocus);
        auto* f = static_cast<msgr::MsgInputFocus*>(msg.get());
        f->_Action = pAction;
        f->_Mask = pMask;
        f->_Owner = pOwner;
        (*m.GetSignal("InputFocus"))(&msg);
    }
    // The owner starts non-null, so a handler that writes nothing returns &sent instead of a null
    // that looks like a real answer.
    void* Query(unsigned char pMask) {
        msgr::MessagePtr msg(new msgr::MsgInputFocus);
        auto* f = static_cast<msgr::MsgInputFocus*>(msg.get());
        f->_Action = 2;
        f->_Mask = pMask;
        f->_Owner = &sent;  // must be overwritten
        (*m.GetSignal("InputFocus"))(&msg);
        return f->_Owner;
    }
    // Controller messages of kind 2 are axis moves; d is their value.
    std::vector<int> AxisValues() {
        std::vector<int> v;
        for (const Sent& s : sent)
            if (s.name == "controller" && s.a == 2)
                v.push_back(s.d);
        return v;
    }
};

}  // namespace

TEST_F(InputTaskTest, WithoutAWindowNoDeviceIsOpened) {
    // Without a window the constructor stores the error instead of throwing, and RethrowInitError
    // throws it later.
    ASSERT_NE(nullptr, task->_InitError);
    EXPECT_EQ("No InputStream detected", task->_InitError->_Message);
    EXPECT_EQ("Input", task->_InitError->_Where);
    EXPECT_EQ(nullptr, task->_InputManager);
    // Work with no input manager returns quietly.
    task->Work(0);  // captures nothing, sends nothing
    EXPECT_TRUE(sent.empty());
    EXPECT_THROW(task->RethrowInitError(), NyException);
}

TEST_F(InputTaskTest, KeyPressesCarryTheirCharacterNumpadKeysAFixedOne) {
    // Numpad digits, enter and comma get their character even when OIS gives no text, while
    // KC_DECIMAL and KC_ADD get only the text OIS gives, so the second KC_DECIMAL case sends no
    // character.
    const struct {
        OIS::KeyCode key;
        unsigned text;
        int character;  // 0: no "KeyboardChar"
    } cases[] = {
        {OIS::KC_A, 'a', 'a'},
        {OIS::KC_NUMPAD7, 0, '7'},    {OIS::KC_NUMPAD8, 0, '8'},   {OIS::KC_NUMPAD9, 0, '9'},
        {OIS::KC_NUMPAD4, 0, '4'},    {OIS::KC_NUMPAD5, 0, '5'},   {OIS::KC_NUMPAD6, '6', '6'},
        {OIS::KC_NUMPAD1, 0, '1'},    {OIS::KC_NUMPAD2, 0, '2'},   {OIS::KC_NUMPAD3, 0, '3'},
        {OIS::KC_NUMPAD0, 0, '0'},    {OIS::KC_NUMPADENTER, 13, 13}, {OIS::KC_NUMPADCOMMA, 0, ','},
        {OIS::KC_DECIMAL, '.', '.'},  {OIS::KC_ADD, '+', '+'},     {OIS::KC_DECIMAL, 0, 0},
        {OIS::KC_LSHIFT, 0, 0},
        {OIS::KC_A, 0x1000e4, 0xe4},  // the low 16 bits of OIS's text
        // The console key's own character goes nowhere.
        {OIS::KC_GRAVE, '`', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " text " << c.text);
        sent.clear();
        // A press sends KeyboardKey, followed by KeyboardChar when the key yields a character.
        task->keyPressed(OIS::KeyEvent(nullptr, c.key, c.text));
        task->keyReleased(OIS::KeyEvent(nullptr, c.key, c.text));
        // The press, the optional character, then the release.
        const size_t n = c.character ? 3u : 2u;
        ASSERT_EQ(n, sent.size());
        EXPECT_EQ("key", sent[0].name);
        EXPECT_EQ(1, sent[0].a);
        EXPECT_EQ(static_cast<int>(c.key), sent[0].b);
        if (c.character) {
            EXPECT_EQ("char", sent[1].name);
            EXPECT_EQ(c.character, sent[1].a);
        }
        EXPECT_EQ("key", sent[n - 1].name);  // a release has no character
        EXPECT_EQ(0, sent[n - 1].a);
    }
}

TEST_F(InputTaskTest, FocusChangedByTheKeyMessageAppliesToItsCharacter) {
    int gui, console;
    Focus(0, 2, &gui);
    // The key message already carries its owner, null because gui holds only mask 2. This handler
    // then gives console mask 3, so the character sent after the key goes to console.
    connections.emplace_back(m.GetSignal("KeyboardKey")->connect([&](msgr::MessagePtr*) { Focus(0, 3, &console); }));
    task->keyPressed(OIS::KeyEvent(nullptr, OIS::KC_A, 'a'));
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(nullptr, sent[0].owner);  // nobody held the keys
    EXPECT_EQ(&console, sent[1].owner);
}

TEST_F(InputTaskTest, FocusProtocol) {
    int a, b;
    EXPECT_EQ(nullptr, Query(8));
    Focus(0, 8, &a);
    Focus(0, 8, &b);
    Focus(0, 8, &a);
    Focus(1, 0, &a);  // the mask does not matter for a release
    // The most recent acquirer owns a kind; releasing a removes every one of its entries and
    // leaves b.
    EXPECT_EQ(&b, Query(8));
    Focus(1, 0, &b);
    EXPECT_EQ(nullptr, Query(8));
    Focus(0, 15, &a);
    for (unsigned char kind : {1, 2, 4, 8})
        EXPECT_EQ(&a, Query(kind));
    // A query that names two kinds gets null even though a holds both.
    EXPECT_EQ(nullptr, Query(3));
    Focus(0, 0, &b);  // nothing
    Focus(3, 15, &b);  // unknown action: nothing
    EXPECT_EQ(&a, Query(1));
    Focus(1, 15, &b);  // not in any list: nothing
    Focus(0, 1, &a);
    Focus(1, 0, &a);  // acquired twice, released once: gone
    EXPECT_EQ(nullptr, Query(1));
}

TEST_F(InputTaskTest, AxisDeadZoneIsReportedOnceAsZero) {
    Plug(2);
    // 0 is sent once as 0 and 100 is dropped; 6000 passes; 5000 gives one 0 and 4000 is dropped;
    // -5001 passes. So the dead zone includes magnitude 5000 but not 5001.
    for (int v : {0, 100, 6000, 5000, 4000, -5001})
        pads[0].Axis(1, v);
    task->Work(0);
    EXPECT_EQ((std::vector<int>{0, 6000, 0, -5001}), AxisValues());
    for (const Sent& s : sent) {
        EXPECT_EQ(0, s.b);  // controller slot
        EXPECT_EQ(1, s.c);  // axis
    }

    // The flag belongs to the axis number, not to the controller.
    sent.clear();
    pads[0].Axis(2, 0);
    task->Work(0);
    pads[1].Axis(2, 10);
    task->Work(0);
    // pads[0]'s axis 2 at 0 set the flag for axis 2, so pads[1]'s 10 on the same axis is dropped.
    EXPECT_EQ(std::vector<int>{0}, AxisValues());
    pads[1].Axis(2, 9000);
    pads[1].Axis(2, 0);
    task->Work(0);
    EXPECT_EQ((std::vector<int>{0, 9000, 0}), AxisValues());
    // The last message comes from slot 1.
    EXPECT_EQ(1, sent.back().b);
}

TEST_F(InputTaskTest, PovDirectionsButtonsAndVectors) {
    Plug(2);
    // For example, north is 1, north-west 2, south 4, east 8, and centred 0.
    const struct {
        int direction;
        int code;
    } povs[] = {
        {OIS::Pov::North | OIS::Pov::West, 2}, {OIS::Pov::North | OIS::Pov::East, 3},
        {OIS::Pov::South | OIS::Pov::West, 5}, {OIS::Pov::South | OIS::Pov::East, 6},
        {OIS::Pov::South, 4},                  {OIS::Pov::North, 1},
        {OIS::Pov::West, 7},                   {OIS::Pov::East, 8},
        {OIS::Pov::Centered, 0},
    };
    for (const auto& p : povs)
        pads[1].Pov(3, p.direction);
    pads[1].Button(5, true);
    pads[1].Button(5, false);
    pads[1].Vector(1, 0.5f, -2.0f, 3.25f);
    task->Work(0);
    const size_t n = sizeof(povs) / sizeof(povs[0]);
    // Nine POV messages, then the press, the release and the vector, in the order they were
    // queued.
    ASSERT_EQ(n + 3, sent.size());
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(povs[i].direction);
        // Kind 3 in slot 1 for POV number 3.
        EXPECT_EQ(3, sent[i].a);
        EXPECT_EQ(1, sent[i].b);
        EXPECT_EQ(3, sent[i].c);
        EXPECT_EQ(povs[i].code, sent[i].d);
    }
    // Kind 0 is the press of button 5, kind 1 its release, and kind 4 the vector with index 1.
    EXPECT_EQ(0, sent[n].a);
    EXPECT_EQ(5, sent[n].c);
    EXPECT_EQ(1, sent[n + 1].a);
    EXPECT_EQ(4, sent[n + 2].a);
    EXPECT_EQ(1, sent[n + 2].c);
    EXPECT_EQ(0.5f, sent[n + 2].x);
    EXPECT_EQ(-2.0f, sent[n + 2].y);
    EXPECT_EQ(3.25f, sent[n + 2].z);
}

TEST_F(InputTaskTest, AFailingCaptureWarnsOnceAndSkipsTheRestOfTheFrame) {
    Plug(2);
    pads[0].failNext = true;
    pads[1].Axis(0, 7000);
    task->Work(0);
    // The OIS text is wrapped in a Warning, and pads[1] is not captured in the failing frame, so
    // its axis change waits.
    EXPECT_EQ(std::vector<std::string>{"OIS:\t device gone"}, warnings);
    EXPECT_EQ(0, pads[1].captures);
    EXPECT_TRUE(sent.empty());
    // The throw cleared failNext, so this frame succeeds and delivers the queued 7000 without a
    // new warning.
    task->Work(0);
    EXPECT_EQ(1u, warnings.size());
    EXPECT_EQ(std::vector<int>{7000}, AxisValues());
}

TEST_F(InputTaskTest, NoOwnerStillSendsWithANullOwner) {
    Plug(1);
    pads[0].Button(0, true);
    task->Work(0);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(nullptr, sent[0].owner);
    int owner;
    // Mask 4 covers controller messages.
    Focus(0, 4, &owner);
    pads[0].Button(0, false);
    task->Work(0);
    EXPECT_EQ(&owner, sent[1].owner);
}

TEST_F(InputTaskTest, InputInfoAndTheTestListenersTexts) {
    // The counts printed in the listener's first debug message, which it writes when constructed.
    task->_NumKeyboards = 1;
    task->_NumMice = 1;
    task->_NumControllers = 6;
    WbDebugStuff::InputTest listener(&m);
    ASSERT_EQ(1u, debug.size());
    EXPECT_EQ("Input Info:\nTotal Keyboards:\t1\nTotal Mice:\t1\nTotal Controller:\t6\n", debug[0]);

    Plug(1);
    int other;
    Focus(0, 15, &other);  // the listener writes messages meant for others too
    task->keyPressed(OIS::KeyEvent(nullptr, OIS::KC_A, 0xe4));
    task->keyReleased(OIS::KeyEvent(nullptr, OIS::KC_A, 0));
    OIS::MouseState ms;
    ms.X.rel = -3;
    ms.Y.rel = 4;
    ms.Z.abs = 240;
    ms.Z.rel = 120;
    // The first argument picks the text: 2 adds no button line, 0 adds a press and 1 a release of
    // the button given last; Abs is 0 0 because only Z's absolute value was set.
    task->SendMouse(2, ms, 0);
    task->SendMouse(0, ms, 0);
    task->SendMouse(1, ms, 1);
    pads[0].Button(2, true);
    pads[0].Button(2, false);
    pads[0].Axis(3, -32768);
    pads[0].Pov(0, OIS::Pov::Centered);
    pads[0].Vector(0, 0.1f, 1e-7f, -12345678.0f);
    task->Work(0);
    // Sent directly: kind 3 with value 9 is a POV shown with no direction text, and kind 7 shows
    // only the controller number.
    task->SendController(3, 0, 1, 9);
    task->SendController(7, 2, 1, 0);
    const std::vector<std::string> expected = {
        "Key pressed: 30 ",
        "Keyboard Char: \xc3\xa4",
        "Key released: 30 ",
        "Mouse Message: PosRel -3 4 Abs 0 0\n\tMausrad abs 240 Mausrad rel 120",
        "Mouse Message: PosRel -3 4 Abs 0 0\n\tMausrad abs 240 Mausrad rel 120\n\tButton pressed 0",
        "Mouse Message: PosRel -3 4 Abs 0 0\n\tMausrad abs 240 Mausrad rel 120\n\tButton released 1",
        "Controller No: 0 ButtonMessage\nButton Pressed: 2 ",
        "Controller No: 0 ButtonMessage\nButton Released: 2 ",
        "Controller No: 0 AxisMessage\nAxis No: 3 Value: -32768",
        "Controller No: 0 POV Message\nPOV No: 0 is centered",
        "Controller No: 0 Vec3 Message\nVec3 No: 0 x: 0.100000001 y: 1.00000001e-07 z: -12345678 ",
        "Controller No: 0 POV Message\nPOV No: 1 ",
        "Controller No: 2 ",
    };
    // debug[0] is the input info, so expected starts at debug[1].
    ASSERT_EQ(expected.size() + 1, debug.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], debug[i + 1]);
}

// The mouse area is the size given at construction (64 x 48 here), both ends included: a
// position beyond it, such as the input library's sum of movements after a drag out of the
// window, is sent as the nearest point of the area. Relative values pass unchanged.
TEST_F(InputTaskTest, AbsoluteMousePositionsStayWithinTheMouseArea) {
    struct Case {
        int x, y, expectedX, expectedY;
    };
    // Each axis is clamped on its own: -300,100 gives 0,48.
    const Case cases[] = {
        {30, 20, 30, 20},  {0, 0, 0, 0},       {64, 48, 64, 48},     {65, 49, 64, 48},
        {-1, -1, 0, 0},    {1000, 740, 64, 48}, {-300, 100, 0, 48}, {100, -300, 64, 0},
    };
    std::vector<msgr::MsgMouse> mice;
    connections.emplace_back(m.GetSignal("Mouse")->connect(
        [&](msgr::MessagePtr* p) { mice.push_back(*static_cast<msgr::MsgMouse*>(p->get())); }));
    for (const Case& c : cases) {
        OIS::MouseState ms;
        ms.X.abs = c.x;
        ms.Y.abs = c.y;
        ms.X.rel = c.x;
        // Relative values, negative y included, pass through unclamped.
        ms.Y.rel = -c.y;
        // All three mouse kinds clamp the same way.
        for (int kind = 0; kind < 3; ++kind) {
            mice.clear();
            task->SendMouse(kind, ms, 1);
            ASSERT_EQ(1u, mice.size());
            EXPECT_EQ(c.expectedX, mice[0]._AbsX) << "kind " << kind << " from " << c.x << "," << c.y;
            EXPECT_EQ(c.expectedY, mice[0]._AbsY) << "kind " << kind << " from " << c.x << "," << c.y;
            EXPECT_EQ(c.x, mice[0]._RelX);
            EXPECT_EQ(-c.y, mice[0]._RelY);
        }
    }
}
