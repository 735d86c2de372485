#pragma once
// The messenger: one signal per registered message name. Handlers run synchronously,
// in the sender's thread, in the order they were connected.
//
//   msgr::Signal* sig = messager->GetSignal("NewTexture2D");
//   int id = -1;
//   msgr::MessagePtr msg(new msgr::MsgNewTexture2D);
//   static_cast<msgr::MsgNewTexture2D*>(msg.get())->_Id = &id;   // out field
//   (*sig)(&msg);                                               // id now holds the result
//
// Names without payload are emitted with a null argument: (*sig)(nullptr).
#include <map>
#include <string>

#include <boost/signals2/signal.hpp>

#include "core/Message.h"

namespace msgr {

typedef boost::signals2::signal<void(MessagePtr*)> Signal;
typedef void (*FreeHandler)(MessagePtr*);

class Messager {
public:
    Messager() = default;
    ~Messager();
    Messager(const Messager&) = delete;
    Messager& operator=(const Messager&) = delete;

    // Registers a name; a name registered twice keeps its first signal and connections.
    void AddMessage(const char* pName);
    // Throws NyException("Unbekannte Message '<name>'", "Messager") for an unknown name.
    Signal* GetSignal(const char* pName);
    // Connects a free function at the back of the name's handler list.
    // Throws NyException("Unbekannte Message", "Messager") for an unknown name.
    void Connect(const char* pName, FreeHandler pHandler);

    std::map<std::string, Signal*> _Signals;
};

// Connects a member handler at the back of the name's handler list and hands back the
// connection. An owner that can go before the messenger keeps it in a scoped connection,
// so that no message reaches it once it is gone (a scoped connection whose messenger is
// already gone does nothing when it is released):
//
//   _Connections.emplace_back(msgr::ConnectMember(m, "Warning", this, &Log::DoWarning));
template <typename T>
boost::signals2::connection ConnectMember(Messager* pMessager, const char* pName, T* pObject,
                                          void (T::*pHandler)(MessagePtr*)) {
    return pMessager->GetSignal(pName)->connect([pObject, pHandler](MessagePtr* pMsg) { (pObject->*pHandler)(pMsg); });
}

// Sends a prepared message when it goes out of scope. A handler's exception is caught,
// reported as "Exception in ~MsgSender()\n" on standard output, and not rethrown.
class MsgSender {
public:
    MsgSender(Signal* pSignal, const MessagePtr& pMessage) : _Signal(pSignal), _Message(pMessage) {}
    ~MsgSender();
    MsgSender(const MsgSender&) = delete;
    MsgSender& operator=(const MsgSender&) = delete;

    Signal* _Signal;
    MessagePtr _Message;
};

// The registered names, in registration order (187 names).
extern const char* const MessageNames[];
extern const int MessageNameCount;

// Registers every name in order; after the first four ("Warning", "QuitApplication",
// "DebugOutput", "Exception") connects pQuitApplication and pException, when given.
void RegisterMessages(Messager* pMessager, FreeHandler pQuitApplication, FreeHandler pException);

}  // namespace msgr
