// Handler list rows that must not compile. Each case is compiled by its own test, which
// passes when the compiler refuses it for the expected reason (tests/CMakeLists.txt).
#include "core/HandlerList.h"
#include "core/messages/CoreMessages.h"

#if defined(NY_ROW_CLASS_UNLIKE_HANDLER)
// The row names another class than the handler's definition takes.
#define NY_BAD_HANDLERS(CLASS, NONE) CLASS(MsgDebugOutput, DoWarning)

class Owner {
public:
    NY_DECLARE_HANDLERS(NY_BAD_HANDLERS)
};

NY_CONNECT_HANDLERS(Owner, NY_BAD_HANDLERS)

void Owner::DoWarning(msgr::MsgWarning&) {}

#elif defined(NY_ROW_CLASS_UNLIKE_DECLARATION)
// The handler is declared by hand, taking another class than its row names.
#define NY_BAD_HANDLERS(CLASS, NONE) CLASS(MsgDebugOutput, DoWarning)

class Owner {
public:
    void DoWarning(msgr::MsgWarning& pMsg);
    void ConnectHandlers(msgr::Messager* pMessager, msgr::ConnectionList& pConnections);
};

NY_CONNECT_HANDLERS(Owner, NY_BAD_HANDLERS)

#elif defined(NY_ROW_HANDLER_TAKES_MESSAGE_AS_SENT)
// The handler is declared by hand, taking the message as sent: its body would cast the
// payload itself, to whatever class it named.
#define NY_BAD_HANDLERS(CLASS, NONE) CLASS(MsgDebugOutput, DoDebugOutput)

class Owner {
public:
    void DoDebugOutput(msgr::MessagePtr* pMsg);
    void ConnectHandlers(msgr::Messager* pMessager, msgr::ConnectionList& pConnections);
};

NY_CONNECT_HANDLERS(Owner, NY_BAD_HANDLERS)

#elif defined(NY_ROW_NAME_MISSPELT)
// A name without payload that is not registered: it has no tag.
#define NY_BAD_HANDLERS(CLASS, NONE) NONE(Quitapplication, DoQuit)

class Owner {
public:
    NY_DECLARE_HANDLERS(NY_BAD_HANDLERS)
};

NY_CONNECT_HANDLERS(Owner, NY_BAD_HANDLERS)

#endif
