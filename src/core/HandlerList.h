#pragma once
// Handler lists: a class that handles messages names them in one list, each row the
// message's payload class (or, for a name without payload, the name) beside the handler
// that serves it. The list declares the handlers and connects them, in the order of the
// rows (handlers of one name run in the order they were connected):
//
//   #define NY_WINDOW_HANDLERS(CLASS, NONE)      (a backslash ends each line but the last)
//       CLASS(MsgCreateWindow, DoCreateWindow)
//       NONE(SwapBuffers, DoSwapBuffers)
//       CLASS(MsgGetHwnd, DoGetHwnd)
//
//   class WindowCreatorWin {                       // the header
//       NY_DECLARE_HANDLERS(NY_WINDOW_HANDLERS)
//   };
//   NY_CONNECT_HANDLERS(WindowCreatorWin, NY_WINDOW_HANDLERS)   // the source file
//   WindowCreatorWin::WindowCreatorWin(msgr::Messager* pMessager) {
//       ConnectHandlers(pMessager, _Connections);
//   }
//   void WindowCreatorWin::DoCreateWindow(msgr::MsgCreateWindow& pMsg) { ... }
//   void WindowCreatorWin::DoSwapBuffers() { ... }
//
// NY_DECLARE_HANDLERS declares `void DoCreateWindow(msgr::MsgCreateWindow& pMsg);` for a
// CLASS row, `void DoSwapBuffers();` for a NONE row, and
// `void ConnectHandlers(msgr::Messager*, msgr::ConnectionList&)`. The header names the
// payload classes, so it includes their message family (core/messages/...).
//
// Adding a message to a class is one row and the handler's body. What is checked:
// - a NONE row names a tag (msgr::tag::<Name>, see core/Message.h): a misspelt name, or one
//   that carries a payload, does not compile;
// - a CLASS row's class must be a payload class with a message name, and be the class its
//   handler takes: otherwise it does not compile;
// - a handler declared by hand to take the message as sent (`msgr::MessagePtr*`) does not
//   compile either: it would cast the payload itself, and no compiler sees that cast name
//   another class than the row;
// - ConnectHandlers checks every row against the class the messenger registered for the
//   name and throws NyException naming the message (and both classes) when they differ, so
//   a wrong row fails when its owner is made, at start-up, never at the first send.
#include <type_traits>
#include <vector>

#include "core/Messager.h"

namespace msgr {

typedef std::vector<ScopedConnection> ConnectionList;

// ---- One row ----

// A typed handler of a payload class: void H::Do(T& pMsg).
template <class T, class H, class U>
void ConnectRow(Messager* pMessager, H* pOwner, void (H::*pHandler)(U&), ConnectionList& pConnections) {
    static_assert(MessageName<T>::HasPayload, "a CLASS row names a payload class; a name without payload is a NONE row");
    static_assert(std::is_same<T, U>::value, "a handler list row names another payload class than its handler takes");
    pConnections.emplace_back(ConnectMember(pMessager, MessageName<T>::Value, pOwner, pHandler));
}

// A handler of a name without payload: void H::Do().
template <class T, class H>
void ConnectRow(Messager* pMessager, H* pOwner, void (H::*pHandler)(), ConnectionList& pConnections) {
    static_assert(!MessageName<T>::HasPayload, "a handler without parameter serves a name without payload");
    pConnections.emplace_back(ConnectMember(pMessager, MessageName<T>::Value, pOwner, pHandler));
}

// A handler that takes the message as sent, void H::Do(MessagePtr*), is refused.
template <class T, class H>
void ConnectRow(Messager*, H*, void (H::*)(MessagePtr*), ConnectionList&) {
    static_assert(!std::is_same<T, T>::value,
                  "a handler list row's handler takes its payload class, not the message as sent");
}

}  // namespace msgr

// ---- The list macros ----

#define NY_HANDLER_DECLARE_CLASS_(Class, Handler) void Handler(::msgr::Class& pMsg);
#define NY_HANDLER_DECLARE_NONE_(Name, Handler) void Handler();
#define NY_HANDLER_DECLARE_CONNECT_ \
    void ConnectHandlers(::msgr::Messager* pMessager, ::msgr::ConnectionList& pConnections);

// Inside the class: the list's handlers, taking their payload class, and ConnectHandlers.
#define NY_DECLARE_HANDLERS(List)                                \
    List(NY_HANDLER_DECLARE_CLASS_, NY_HANDLER_DECLARE_NONE_)    \
    NY_HANDLER_DECLARE_CONNECT_

#define NY_HANDLER_CONNECT_CLASS_(Class, Handler) \
    ::msgr::ConnectRow<::msgr::Class>(pMessager, this, &NyOwner_::Handler, pConnections);
#define NY_HANDLER_CONNECT_NONE_(Name, Handler) \
    ::msgr::ConnectRow<::msgr::tag::Name>(pMessager, this, &NyOwner_::Handler, pConnections);

// In the source file, at namespace scope of the class: defines Owner::ConnectHandlers, which
// connects every row in list order and keeps each connection in pConnections.
#define NY_CONNECT_HANDLERS(Owner, List)                                                                 \
    void Owner::ConnectHandlers(::msgr::Messager* pMessager, ::msgr::ConnectionList& pConnections) {    \
        typedef Owner NyOwner_;                                                                          \
        List(NY_HANDLER_CONNECT_CLASS_, NY_HANDLER_CONNECT_NONE_)                                        \
    }
