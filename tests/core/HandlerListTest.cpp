// Handler lists: a class names its messages and handlers in one list, which declares the
// handlers and connects them, typed, in the order of the rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "core/HandlerList.h"
#include "core/NyException.h"
#include "core/messages/CoreMessages.h"
#include "core/messages/RendererMessages.h"
#include "core/messages/WindowMessages.h"

// Two rows on one name: their handlers run in the order of the rows.
#define NY_PROBE_HANDLERS(CLASS, NONE) \
    CLASS(MsgWarning, DoFirstWarning) \
    NONE(QuitApplication, DoQuitApplication) \
    CLASS(MsgWarning, DoSecondWarning)

// A payload row and a row without payload, for what arrives.
#define NY_ARRIVAL_PROBE_HANDLERS(CLASS, NONE) \
    CLASS(MsgDebugOutput, DoDebugOutput) \
    NONE(SwapBuffers, DoSwapBuffers)

namespace {

class Probe {
public:
    // The members are built before the body runs, so _Connections exists here. If ConnectHandlers
    // throws, _Connections is destroyed with the half-built object, and that cuts the rows it had
    // already connected.
    explicit Probe(msgr::Messager* pMessager) { ConnectHandlers(pMessager, _Connections); }

    // Declares one method per row, plus ConnectHandlers: a CLASS row's handler takes its payload
    // class by reference, and a NONE row's handler takes nothing.
    NY_DECLARE_HANDLERS(NY_PROBE_HANDLERS)

    std::vector<std::string> _Calls;
    // Owns the connections: when it is destroyed, the handlers are cut from their signals, as the
    // test on owners going out of scope shows.
    msgr::ConnectionList _Connections;
};

// Defines ConnectHandlers from the same list, so the first warning handler is connected before the
// second one on the same Warning signal.
NY_CONNECT_HANDLERS(Probe, NY_PROBE_HANDLERS)

void Probe::DoFirstWarning(msgr::MsgWarning& pMsg) {
    _Calls.push_back("first " + pMsg._Text);
    pMsg._Text += "!";  // the next handler sees what this one wrote
}
void Probe::DoSecondWarning(msgr::MsgWarning& pMsg) { _Calls.push_back("second " + pMsg._Text); }
void Probe::DoQuitApplication() { _Calls.push_back("quit"); }

class ArrivalProbe {
public:
    explicit ArrivalProbe(msgr::Messager* pMessager) { ConnectHandlers(pMessager, _Connections); }

    NY_DECLARE_HANDLERS(NY_ARRIVAL_PROBE_HANDLERS)

    std::vector<std::string> _Calls;
    msgr::ConnectionList _Connections;
};

NY_CONNECT_HANDLERS(ArrivalProbe, NY_ARRIVAL_PROBE_HANDLERS)

void ArrivalProbe::DoDebugOutput(msgr::MsgDebugOutput& pMsg) { _Calls.push_back(pMsg._Text); }
void ArrivalProbe::DoSwapBuffers() { _Calls.push_back("swap"); }

// The NyException that pCall throws.
template <class F>
NyException Thrown(F&& pCall) {
    // Returns a copy of the NyException that pCall throws, and any other exception passes through.
    // If nothing is thrown, it records a failure and returns an exception with empty texts, which
    // then fails the caller's comparison.
    try {
        pCall();
    } catch (const NyException& e) {
        return e;
    }
    ADD_FAILURE() << "no NyException";
    return NyException("", "");
}

class HandlerLists : public ::testing::Test {
protected:
    msgr::Messager m;
    // Every test gets a fresh messenger filled with the registered messages, such as Warning,
    // DebugOutput, QuitApplication, SwapBuffers and InitRenderer.
    void SetUp() override { msgr::RegisterMessages(&m, nullptr, nullptr); }

    void Warn(const std::string& pText) {
        auto warning = boost::make_shared<msgr::MsgWarning>();
        warning->_Text = pText;
        // The typed Send finds the signal from the payload class, so no message name is given.
        msgr::Send(&m, warning);
    }
};

}  // namespace

TEST_F(HandlerLists, RowsConnectTypedInListOrder) {
    Probe probe(&m);
    Warn("w");
    msgr::SendNull<msgr::tag::QuitApplication>(&m);
    // Both warning handlers get the same payload object, so the second one sees the '!' the first
    // one appended.
    EXPECT_EQ(probe._Calls, (std::vector<std::string>{"first w", "second w!", "quit"}));
}

TEST_F(HandlerLists, ARowOfAnotherClassThanTheMessengerRegisteredFailsWhenItsOwnerIsMade) {
    msgr::Messager wrong;
    // Warning is registered with another class than Probe's first row names, so ConnectHandlers
    // throws while the Probe is being built.
    wrong.AddMessage("Warning", msgr::PayloadKind::Class, &typeid(msgr::MsgDebugOutput));
    wrong.AddMessage("QuitApplication", msgr::PayloadKind::Empty, nullptr);
    const NyException e = Thrown([&] { Probe probe(&wrong); });
    EXPECT_EQ(e._Message,
              "Falsche Payload-Klasse fuer Message 'Warning': registriert ist msgr::MsgDebugOutput, "
              "angegeben ist msgr::MsgWarning");
    EXPECT_EQ(e._Where, "Messager");
    // What was connected before the failing row went with the half-made owner.
    EXPECT_TRUE(wrong.GetSignal("Warning")->Empty());

    msgr::Messager carrying;
    carrying.AddMessage("Warning", msgr::PayloadKind::Class, &typeid(msgr::MsgWarning));
    // Here Warning matches, but QuitApplication is registered with a payload while its row has
    // none. The failure therefore comes at the second row, after the first row had connected.
    carrying.AddMessage("QuitApplication", msgr::PayloadKind::Class, &typeid(msgr::MsgWarning));
    EXPECT_EQ(Thrown([&] { Probe probe(&carrying); })._Message,
              "Falsche Payload-Klasse fuer Message 'QuitApplication': registriert ist msgr::MsgWarning, "
              "angegeben ist kein Payload");
    EXPECT_TRUE(carrying.GetSignal("Warning")->Empty());
}

// A payload of another class, handed to the signal past the typed sends, reaches no handler.
TEST_F(HandlerLists, RowsCheckEachPayloadOnArrival) {
    ArrivalProbe probe(&m);
    auto text = boost::make_shared<msgr::MsgDebugOutput>();
    text->_Text = "trace";
    msgr::Send(&m, text);
    msgr::SendNull<msgr::tag::SwapBuffers>(&m);

    // The signal is called directly with a MsgWarning. The row's handler checks the payload class
    // on arrival and throws before DoDebugOutput runs.
    msgr::MessagePtr stranger(new msgr::MsgWarning);
    const NyException e = Thrown([&] { (*m.GetSignal("DebugOutput"))(&stranger); });
    EXPECT_EQ(e._Message,
              "Falscher Payload fuer Message 'DebugOutput': der Handler erwartet msgr::MsgDebugOutput, "
              "angegeben ist msgr::MsgWarning");
    // The stranger left no entry: only the two typed sends reached the handlers.
    EXPECT_EQ(probe._Calls, (std::vector<std::string>{"trace", "swap"}));
}

TEST_F(HandlerLists, ConnectionsGoWithTheirOwner) {
    std::vector<std::string> calls;
    {
        Probe probe(&m);
        Warn("kept");
        calls = probe._Calls;
    }
    Warn("after");  // reaches nobody
    EXPECT_EQ(calls, (std::vector<std::string>{"first kept", "second kept!"}));
    // The probe's ConnectionList went out of scope with it, so the Warning signal has no handlers
    // left.
    EXPECT_TRUE(m.GetSignal("Warning")->Empty());
}

TEST_F(HandlerLists, TagsNameTheMessagesWithoutPayload) {
    EXPECT_STREQ(msgr::MessageName<msgr::tag::QuitApplication>::Value, "QuitApplication");
    EXPECT_FALSE(msgr::MessageName<msgr::tag::SwapBuffers>::HasPayload);
    EXPECT_TRUE(msgr::MessageName<msgr::MsgWarning>::HasPayload);
    // The typed lookup returns the very signal object that the lookup by name returns.
    EXPECT_EQ(msgr::GetSignal<msgr::tag::InitRenderer>(&m), m.GetSignal("InitRenderer"));
    // A name that carries a payload is never sent without one.
    EXPECT_EQ(Thrown([&] { msgr::SendNull(msgr::GetSignal<msgr::MsgWarning>(&m)); })._Message,
              "Falsche Payload-Klasse fuer Message 'Warning': registriert ist msgr::MsgWarning, "
              "angegeben ist kein Payload");
}

TEST_F(HandlerLists, WarningAndDebugOutputHelpersSendTheText) {
    std::vector<std::string> seen;
    // These are raw handlers that get the message as sent and cast the payload themselves, so they
    // see exactly what the helpers send.
    msgr::ScopedConnection w(m.GetSignal("Warning")->Connect([&](msgr::MessagePtr* pMsg) {
        seen.push_back("W " + static_cast<msgr::MsgWarning*>(pMsg->get())->_Text);
    }));
    msgr::ScopedConnection d(m.GetSignal("DebugOutput")->Connect([&](msgr::MessagePtr* pMsg) {
        seen.push_back("D " + static_cast<msgr::MsgDebugOutput*>(pMsg->get())->_Text);
    }));
    // The helpers take either the messenger or the signal itself. An empty text is still sent, and
    // line breaks are kept.
    msgr::SendWarning(&m, "Kein Multisampling verf\xc3\xbcgbar");
    msgr::SendDebugOutput(&m, "a\nb");
    msgr::SendWarning(m.GetSignal("Warning"), "");
    msgr::SendDebugOutput(m.GetSignal("DebugOutput"), "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"W Kein Multisampling verf\xc3\xbcgbar", "D a\nb", "W ", "D x"}));
}
