// The typed forms of the messenger: payload classes name their messages, and a class that
// does not match a name's registered class is refused when connecting or sending.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/signals2/connection.hpp>

#include "core/Messager.h"
#include "core/NyException.h"
#include "core/messages/CoreMessages.h"
#include "core/messages/LuaMessages.h"
#include "core/messages/RendererMessages.h"

namespace {

// All names are registered, each with its fixed payload class or none.
class TypedMessages : public ::testing::Test {
protected:
    msgr::Messager m;
    void SetUp() override { msgr::RegisterMessages(&m, nullptr, nullptr); }
};

// Runs pCall and expects the mismatch NyException; returns its message.
template <class F>
std::string Mismatch(F&& pCall) {
    try {
        pCall();
    } catch (const NyException& e) {
        EXPECT_EQ(e._Where, "Messager");
        return e._Message;
    }
    // Not throwing is a failure; the empty result also fails the caller's comparison.
    ADD_FAILURE() << "no NyException";
    return std::string();
}

// One handler per shape: a payload reference for class names, no argument for names without
// payload, and the raw MessagePtr form, which ConnectChecked<void> treats as no payload.
struct Listener {
    std::vector<std::string> warnings;
    int debugOutputs = 0;
    int quits = 0;
    void OnWarning(msgr::MsgWarning& pMsg) { warnings.push_back(pMsg._Text); }
    void OnDebugOutput(msgr::MsgDebugOutput&) { ++debugOutputs; }
    void OnQuit() { ++quits; }
    void OnAny(msgr::MessagePtr*) {}
};

// A class that is no registered payload.
struct MsgStranger : msgr::Message {};

}  // namespace

TEST_F(TypedMessages, EveryNameHasItsClassOrNone) {
    const char* const none[] = {"QuitApplication", "SwapBuffers", "InitRenderer", "InitConsoleRenderer",
                                "ConsoleScrollUp", "ConsoleScrollDown", "InitTextureDebugger",
                                "TextureDebuggerUpdate", "ShowTextureDebugger", "LuaNewInput",
                                "LuaDeleteInput", "LuaGetInput"};
    // Of the 187 names, 12 carry no payload and have a null Class; every other one is
    // PayloadKind::Class with a type.
    int withoutPayload = 0;
    for (int i = 0; i < msgr::MessageNameCount; ++i) {
        const msgr::Signal* signal = m.GetSignal(msgr::MessageNames[i]);
        EXPECT_EQ(signal->Name(), msgr::MessageNames[i]);
        if (signal->Kind() == msgr::PayloadKind::Empty) {
            ++withoutPayload;
            EXPECT_EQ(signal->Class(), nullptr);
        } else {
            EXPECT_EQ(signal->Kind(), msgr::PayloadKind::Class) << msgr::MessageNames[i];
            EXPECT_NE(signal->Class(), nullptr);
        }
    }
    EXPECT_EQ(withoutPayload, 12);
    // The listed names must all be among those without payload.
    for (const char* name : none)
        EXPECT_EQ(m.GetSignal(name)->Kind(), msgr::PayloadKind::Empty) << name;

    // The class names its message; the one name that differs from its class stays as it is.
    EXPECT_STREQ(msgr::MessageName<msgr::MsgNewTexture2D>::Value, "NewTexture2D");
    EXPECT_STREQ(msgr::MessageName<msgr::MsgLuaDoString>::Value, "LuaDoConsoleString");
    EXPECT_EQ(*m.GetSignal("LuaDoConsoleString")->Class(), typeid(msgr::MsgLuaDoString));
    // The typed lookup finds the same Signal object as the string lookup.
    EXPECT_EQ(msgr::GetSignal<msgr::MsgNewTexture2D>(&m), m.GetSignal("NewTexture2D"));
}

TEST_F(TypedMessages, MismatchAtConnectNamesBothClassesAndConnectsNothing) {
    Listener listener;
    msgr::Signal* debug = m.GetSignal("DebugOutput");
    // OnWarning takes MsgWarning but DebugOutput is registered for MsgDebugOutput; the text names
    // the registered class, then the given one.
    EXPECT_EQ(Mismatch([&] { msgr::ConnectMember(&m, "DebugOutput", &listener, &Listener::OnWarning); }),
              "Falsche Payload-Klasse fuer Message 'DebugOutput': registriert ist msgr::MsgDebugOutput, "
              "angegeben ist msgr::MsgWarning");
    // No handler was added, so the check runs before connecting.
    EXPECT_EQ(debug->HandlerCount(), 0u);

    // A payload handler on a name without payload, and the other way round.
    EXPECT_EQ(Mismatch([&] { msgr::ConnectMember(&m, "QuitApplication", &listener, &Listener::OnWarning); }),
              "Falsche Payload-Klasse fuer Message 'QuitApplication': registriert ist kein Payload, "
              "angegeben ist msgr::MsgWarning");
    // OnQuit takes no payload, which counts as 'kein Payload' against Warning's class.
    EXPECT_EQ(Mismatch([&] { msgr::ConnectMember(&m, "Warning", &listener, &Listener::OnQuit); }),
              "Falsche Payload-Klasse fuer Message 'Warning': registriert ist msgr::MsgWarning, "
              "angegeben ist kein Payload");
    EXPECT_EQ(Mismatch([&] { msgr::ConnectChecked<void>(&m, "Warning", &listener, &Listener::OnAny); }),
              "Falsche Payload-Klasse fuer Message 'Warning': registriert ist msgr::MsgWarning, "
              "angegeben ist kein Payload");
    EXPECT_TRUE(m.GetSignal("Warning")->Empty());
    EXPECT_TRUE(m.GetSignal("QuitApplication")->Empty());
}

TEST_F(TypedMessages, MismatchAtSendRunsNoHandler) {
    Listener listener;
    // Without a name, ConnectMember takes it from the handler's payload class, here Warning; both
    // ScopedConnections cut at the end of the test.
    msgr::ScopedConnection c1(msgr::ConnectMember(&m, &listener, &Listener::OnWarning));
    msgr::ScopedConnection c2(msgr::ConnectMember(&m, "QuitApplication", &listener, &Listener::OnQuit));
    msgr::Signal* warning = m.GetSignal("Warning");

    // A payload of the wrong class is refused at send time, before any handler runs.
    EXPECT_EQ(Mismatch([&] { msgr::Send(warning, boost::make_shared<msgr::MsgDebugOutput>()); }),
              "Falsche Payload-Klasse fuer Message 'Warning': registriert ist msgr::MsgWarning, "
              "angegeben ist msgr::MsgDebugOutput");
    // SendNull on a name with a payload class counts as 'kein Payload'.
    EXPECT_EQ(Mismatch([&] { msgr::SendNull(warning); }),
              "Falsche Payload-Klasse fuer Message 'Warning': registriert ist msgr::MsgWarning, "
              "angegeben ist kein Payload");
    EXPECT_EQ(Mismatch([&] { msgr::Send(m.GetSignal("QuitApplication"), boost::make_shared<msgr::MsgWarning>()); }),
              "Falsche Payload-Klasse fuer Message 'QuitApplication': registriert ist kein Payload, "
              "angegeben ist msgr::MsgWarning");
    // Neither member ran during the refused sends.
    EXPECT_TRUE(listener.warnings.empty());
    EXPECT_EQ(listener.quits, 0);

    // The matching forms arrive.
    auto text = boost::make_shared<msgr::MsgWarning>();
    text->_Text = "achtung";
    // Send without a signal looks the signal up from the shared pointer's class.
    msgr::Send(&m, text);
    msgr::SendNull(&m, "QuitApplication");
    EXPECT_EQ(listener.warnings, std::vector<std::string>{"achtung"});
    EXPECT_EQ(listener.quits, 1);
}

TEST_F(TypedMessages, TypedHandlerRefusesWhatAStringSendGetsWrong) {
    Listener listener;
    msgr::ScopedConnection c(msgr::ConnectMember(&m, &listener, &Listener::OnDebugOutput));
    msgr::Signal* debug = m.GetSignal("DebugOutput");

    msgr::MessagePtr stranger(new MsgStranger);
    // Calling the signal directly bypasses the send-side check, so the typed handler checks the
    // payload itself and refuses it without running the member.
    std::string text = Mismatch([&] { (*debug)(&stranger); });
    EXPECT_NE(text.find("Falscher Payload fuer Message 'DebugOutput': der Handler erwartet msgr::MsgDebugOutput"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("MsgStranger"), std::string::npos) << text;
    EXPECT_EQ(Mismatch([&] { (*debug)(nullptr); }),
              "Falscher Payload fuer Message 'DebugOutput': der Handler erwartet msgr::MsgDebugOutput, "
              "angegeben ist kein Payload");
    // An empty MessagePtr is refused just like a null pointer to one.
    msgr::MessagePtr empty;
    EXPECT_EQ(Mismatch([&] { (*debug)(&empty); }),
              "Falscher Payload fuer Message 'DebugOutput': der Handler erwartet msgr::MsgDebugOutput, "
              "angegeben ist kein Payload");
    EXPECT_EQ(listener.debugOutputs, 0);

    msgr::MessagePtr right(new msgr::MsgDebugOutput);
    (*debug)(&right);
    // Only the matching class reaches OnDebugOutput.
    EXPECT_EQ(listener.debugOutputs, 1);
}

TEST(TypedMessagesUnchecked, NamesAddedByStringAlonePassAnyClass) {
    msgr::Messager m;
    m.AddMessage("Probe");
    Listener listener;
    msgr::ScopedConnection c(msgr::ConnectMember(&m, "Probe", &listener, &Listener::OnWarning));
    // A name added by AddMessage alone is Unchecked: a MsgWarning handler connects and receives on
    // "Probe" without any class check.
    EXPECT_EQ(m.GetSignal("Probe")->Kind(), msgr::PayloadKind::Unchecked);
    auto text = boost::make_shared<msgr::MsgWarning>();
    text->_Text = "frei";
    msgr::Send(m.GetSignal("Probe"), text);
    EXPECT_EQ(listener.warnings, std::vector<std::string>{"frei"});
}

// Connections of every kind made inside the block outlive the Messager; afterwards they report not
// connected, and disconnecting them does nothing.
TEST(TypedMessagesConnections, ScopedConnectionsCutAndOutliveTheirMessenger) {
    Listener listener;
    msgr::ScopedConnection kept;
    msgr::Connection plain;
    std::vector<boost::signals2::scoped_connection> boostKept;  // the earlier way of keeping them
    {
        msgr::Messager m;
        msgr::RegisterMessages(&m, nullptr, nullptr);
        {
            msgr::ScopedConnection scoped(msgr::ConnectMember(&m, &listener, &Listener::OnWarning));
            EXPECT_TRUE(scoped.Connected());
            msgr::Send(&m, boost::make_shared<msgr::MsgWarning>());
        }
        // Leaving the inner block cut the connection, so this Warning is not counted and the size
        // stays 1.
        msgr::Send(&m, boost::make_shared<msgr::MsgWarning>());  // cut: not received again
        EXPECT_EQ(listener.warnings.size(), 1u);

        boostKept.emplace_back(msgr::ConnectMember(&m, &listener, &Listener::OnDebugOutput));
        plain = m.GetSignal("Warning")->Connect([](msgr::MessagePtr*) {}, msgr::AtFront);
        kept = msgr::ConnectMember(&m, &listener, &Listener::OnWarning);
        // The plain connection and kept give Warning 2 handlers; the one cut above no longer
        // counts.
        EXPECT_EQ(m.GetSignal("Warning")->HandlerCount(), 2u);
        msgr::Send(&m, boost::make_shared<msgr::MsgDebugOutput>());
        EXPECT_EQ(listener.debugOutputs, 1);

        // Moving keeps the connection alive; a released one is no longer cut.
        msgr::ScopedConnection moved(std::move(kept));
        EXPECT_TRUE(moved.Connected());
        kept = std::move(moved);
        msgr::ScopedConnection released(msgr::ConnectMember(&m, "QuitApplication", &listener, &Listener::OnQuit));
        // Release stops the ScopedConnection from owning the connection; the handler stays
        // counted.
        released.Release();
        EXPECT_EQ(m.GetSignal("QuitApplication")->HandlerCount(), 1u);
    }
    // The messenger is gone: cutting what it left behind does nothing.
    EXPECT_FALSE(kept.Connected());
    // Disconnecting after the messenger is gone must not fail; the same holds for plain and for
    // the boost scoped_connections that clear() destroys.
    kept.Disconnect();
    plain.Disconnect();
    boostKept.clear();
}
