#pragma once
// The messenger: one signal per registered message name. Handlers run synchronously,
// in the sender's thread, in the order they were connected.
//
// Typed forms (the payload class names its message, see core/Message.h):
//
//   msgr::Signal* sig = msgr::GetSignal<msgr::MsgNewTexture2D>(messager);  // checked here
//   int id = -1;
//   boost::shared_ptr<msgr::MsgNewTexture2D> msg(new msgr::MsgNewTexture2D);
//   msg->_Id = &id;                         // out field
//   msgr::Send(sig, msg);                   // checked again (cheaply); id now holds the result
//
//   void Log::DoWarning(msgr::MsgWarning& pMsg);       // the class names the message
//   _Connections.emplace_back(msgr::ConnectMember(m, this, &Log::DoWarning));
//   void Task::DoQuit();                                // names without payload
//   _Connections.emplace_back(msgr::ConnectMember(m, "QuitApplication", this, &Task::DoQuit));
//   msgr::SendNull<msgr::tag::QuitApplication>(m);      // their tags name them in code
//
// A class that handles several messages lists them in a handler list (core/HandlerList.h),
// which declares and connects its handlers in one place.
//
// A class that does not match the class registered for the name is an NyException naming
// both, raised when connecting or sending. The string forms stay and check nothing:
//
//   msgr::MessagePtr msg(new msgr::MsgNewTexture2D);
//   (*messager->GetSignal("NewTexture2D"))(&msg);
//
// Names without payload are emitted with a null argument: (*sig)(nullptr) or msgr::SendNull.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "core/Message.h"

namespace boost {
namespace signals2 {
class connection;
}
}  // namespace boost

namespace msgr {

class Signal;
struct SlotEntry;

// What a registered name carries: any payload (a name added by string alone), no payload,
// or one payload class.
enum class PayloadKind { Unchecked, Empty, Class };

// Where a new handler goes in the name's handler list.
enum Position { AtBack, AtFront };

// A handle on one handler's connection; copying it copies the handle. Disconnecting a handle
// whose messenger is already gone does nothing.
class Connection {
public:
    Connection() noexcept;
    ~Connection();
    Connection(const Connection& pOther) noexcept;
    Connection& operator=(const Connection& pOther) noexcept;

    void Disconnect() noexcept;
    bool Connected() const noexcept;
    void disconnect() noexcept { Disconnect(); }  // the earlier interface's spelling

    // For code that keeps Boost.Signals2 connections (include <boost/signals2/connection.hpp>
    // to use it): std::vector<boost::signals2::scoped_connection> v; v.emplace_back(conn);
    operator boost::signals2::connection() const;

private:
    friend class Signal;
    // Room for one boost::signals2::connection (a weak pointer) and a shared pointer to the
    // handler's entry, checked in Messager.cpp.
    alignas(void*) unsigned char _Storage[4 * sizeof(void*)];
};

// A connection that is cut when this object goes (or is assigned another one). Owners that
// can go before the messenger keep their connections in these.
class ScopedConnection {
public:
    ScopedConnection() noexcept = default;
    ScopedConnection(const Connection& pConnection) noexcept : _Connection(pConnection) {}
    ~ScopedConnection() { _Connection.Disconnect(); }
    ScopedConnection(ScopedConnection&& pOther) noexcept : _Connection(pOther.Release()) {}
    ScopedConnection& operator=(ScopedConnection&& pOther) noexcept;
    ScopedConnection& operator=(const Connection& pConnection) noexcept;
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    void Disconnect() noexcept { _Connection.Disconnect(); }
    bool Connected() const noexcept { return _Connection.Connected(); }
    void disconnect() noexcept { Disconnect(); }  // the earlier interface's spelling
    // Gives the connection up without cutting it.
    Connection Release() noexcept;

private:
    Connection _Connection;
};

// One message name's handler list. Made by the messenger only.
//
// Until it is frozen, an emit goes through Boost.Signals2 (a lock to take the list and one per
// handler). Messager::Freeze, called once start-up has connected every handler, freezes each
// list: an emit then takes no lock. Disconnecting still works on a frozen list; connecting a
// handler to it (or handing out its Boost connection) thaws it again, and Frozen() tells.
class Signal {
public:
    typedef std::function<void(MessagePtr*)> Slot;

    ~Signal();
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Runs every handler with the argument (unchecked: the string form).
    void operator()(MessagePtr* pMsg) const;
    Connection Connect(Slot pSlot, Position pPosition = AtBack);
    bool Empty() const;
    std::size_t HandlerCount() const;
    void Freeze();
    bool Frozen() const;

    const std::string& Name() const { return _Name; }
    PayloadKind Kind() const { return _Kind; }
    // The registered payload class; null unless Kind() is PayloadKind::Class.
    const std::type_info* Class() const { return _Class; }

    // Spellings of the earlier interface, for code written against it.
    template <class F>
    Connection connect(F&& pSlot) {
        return Connect(Slot(std::forward<F>(pSlot)));
    }
    bool empty() const { return Empty(); }

private:
    friend class Messager;
    friend class Connection;
    friend struct SlotEntry;
    struct Impl;
    struct Snapshot;
    Signal(const std::string& pName, PayloadKind pKind, const std::type_info* pClass);
    static void KeepThawed(Impl& pImpl);

    std::shared_ptr<Impl> _Impl;
    std::string _Name;
    PayloadKind _Kind;
    const std::type_info* _Class;
};

typedef void (*FreeHandler)(MessagePtr*);

class Messager {
public:
    Messager() = default;
    ~Messager();
    Messager(const Messager&) = delete;
    Messager& operator=(const Messager&) = delete;

    // Registers a name; a name registered twice keeps its first signal, class and connections.
    // The first form registers a name whose payload nothing checks.
    void AddMessage(const char* pName);
    void AddMessage(const char* pName, PayloadKind pKind, const std::type_info* pClass);
    // Throws NyException("Unbekannte Message '<name>'", "Messager") for an unknown name.
    Signal* GetSignal(const char* pName);
    // Connects a free function at the back of the name's handler list.
    // Throws NyException("Unbekannte Message", "Messager") for an unknown name.
    void Connect(const char* pName, FreeHandler pHandler);
    // Freezes every signal's handler list (see Signal): start-up calls it once every object
    // has connected its handlers.
    void Freeze();

    std::map<std::string, Signal*> _Signals;
};

// ---- Checks of the typed forms (Messager.cpp) ----

// Throws the mismatch NyException unless the signal may carry pClass (null: no payload).
void CheckClass(const Signal* pSignal, const std::type_info* pClass);
// The payload of a typed handler's message: throws unless it is of class pClass.
[[noreturn]] void ThrowWrongPayload(const Signal* pSignal, const Message* pGiven, const std::type_info& pClass);

template <class T>
inline T& PayloadOf(const Signal* pSignal, MessagePtr* pMsg) {
    Message* given = pMsg ? pMsg->get() : nullptr;
    if (!given || typeid(*given) != typeid(T))
        ThrowWrongPayload(pSignal, given, typeid(T));
    return *static_cast<T*>(given);
}

// ---- Typed look-up and sends ----

// The signal of T's message, after checking that T is the class registered for it; for a
// tag (msgr::tag::SwapBuffers) that the name carries no payload.
template <class T>
Signal* GetSignal(Messager* pMessager) {
    Signal* signal = pMessager->GetSignal(MessageName<T>::Value);
    CheckClass(signal, PayloadClassOf<T>());
    return signal;
}

// Sends a payload on a signal whose registered class must be T.
template <class T>
void Send(Signal* pSignal, const boost::shared_ptr<T>& pPayload) {
    static_assert(std::is_base_of<Message, T>::value, "a payload derives from msgr::Message");
    if (pSignal->Class() != &typeid(T))  // the common case costs one comparison
        CheckClass(pSignal, &typeid(T));
    MessagePtr msg(pPayload);
    (*pSignal)(&msg);
}

// Sends a payload on T's own message.
template <class T>
void Send(Messager* pMessager, const boost::shared_ptr<T>& pPayload) {
    Send(GetSignal<T>(pMessager), pPayload);
}

// Sends a name without payload (a null argument); a name that carries a class throws.
void SendNull(Signal* pSignal);
void SendNull(Messager* pMessager, const char* pName);

// Sends the name of a tag: msgr::SendNull<msgr::tag::QuitApplication>(messager).
template <class Tag>
void SendNull(Messager* pMessager) {
    static_assert(!MessageName<Tag>::HasPayload, "SendNull takes the tag of a name without payload");
    SendNull(GetSignal<Tag>(pMessager));
}

// ---- Member handlers ----
//
// The handler's parameter names the payload class; an owner that can go before the messenger
// keeps the connection in a ScopedConnection, so that no message reaches it once it is gone:
//
//   _Connections.emplace_back(msgr::ConnectMember(m, this, &Log::DoWarning));

// T's own message, handler void H::DoX(T&).
template <class H, class T>
Connection ConnectMember(Messager* pMessager, H* pObject, void (H::*pHandler)(T&)) {
    return ConnectMember(pMessager, MessageName<T>::Value, pObject, pHandler);
}

// A named message whose registered class must be T.
template <class H, class T>
Connection ConnectMember(Messager* pMessager, const char* pName, H* pObject, void (H::*pHandler)(T&)) {
    static_assert(std::is_base_of<Message, T>::value, "a payload derives from msgr::Message");
    Signal* signal = pMessager->GetSignal(pName);
    CheckClass(signal, &typeid(T));
    return signal->Connect(
        [signal, pObject, pHandler](MessagePtr* pMsg) { (pObject->*pHandler)(PayloadOf<T>(signal, pMsg)); });
}

// A named message without payload, handler void H::DoX().
template <class H>
Connection ConnectMember(Messager* pMessager, const char* pName, H* pObject, void (H::*pHandler)()) {
    Signal* signal = pMessager->GetSignal(pName);
    CheckClass(signal, nullptr);
    return signal->Connect([pObject, pHandler](MessagePtr*) { (pObject->*pHandler)(); });
}

// The string form: the handler receives the argument as sent, unchecked.
template <class H>
Connection ConnectMember(Messager* pMessager, const char* pName, H* pObject, void (H::*pHandler)(MessagePtr*)) {
    return pMessager->GetSignal(pName)->Connect([pObject, pHandler](MessagePtr* pMsg) { (pObject->*pHandler)(pMsg); });
}

// A handler that takes the argument as sent but is known to serve class T (handler tables
// list the class beside the handler): checked at connection, and each payload on arrival.
template <class T, class H>
Connection ConnectChecked(Messager* pMessager, H* pObject, void (H::*pHandler)(MessagePtr*)) {
    Signal* signal = pMessager->GetSignal(MessageName<T>::Value);
    CheckClass(signal, &typeid(T));
    return signal->Connect([signal, pObject, pHandler](MessagePtr* pMsg) {
        PayloadOf<T>(signal, pMsg);
        (pObject->*pHandler)(pMsg);
    });
}

// The same for a name without payload: ConnectChecked<void>(m, "InitRenderer", this, &X::DoInit).
template <class T, class H>
typename std::enable_if<std::is_void<T>::value, Connection>::type ConnectChecked(Messager* pMessager,
                                                                                   const char* pName, H* pObject,
                                                                                   void (H::*pHandler)(MessagePtr*)) {
    Signal* signal = pMessager->GetSignal(pName);
    CheckClass(signal, nullptr);
    return signal->Connect([pObject, pHandler](MessagePtr* pMsg) { (pObject->*pHandler)(pMsg); });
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

// Registers every name in order, each with its payload class (or none); after the first four
// ("Warning", "QuitApplication", "DebugOutput", "Exception") connects pQuitApplication and
// pException, when given.
void RegisterMessages(Messager* pMessager, FreeHandler pQuitApplication, FreeHandler pException);

}  // namespace msgr
