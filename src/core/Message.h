#pragma once
// Root of every message payload. Each concrete payload is a class named after its
// message with the prefix Msg (msgr::MsgNewTexture2D), travelling as a shared pointer.
//
// Each payload class names its message right below its definition:
//
//   class MsgNewTexture2D : public Message { ... };
//   NY_MESSAGE(MsgNewTexture2D, "NewTexture2D");
//
// and the typed forms of the messenger (core/Messager.h) take the name from there.
#include <boost/shared_ptr.hpp>

namespace msgr {

class Message {
public:
    virtual ~Message() = default;
};

typedef boost::shared_ptr<Message> MessagePtr;

// The message a payload class travels on: MessageName<MsgNewTexture2D>::Value is
// "NewTexture2D". Only classes given a name by NY_MESSAGE have one.
template <class T>
struct MessageName;

}  // namespace msgr

// Gives a payload class (inside namespace msgr) its message name; one line beside the class.
#define NY_MESSAGE(Class, Name)                                \
    template <>                                                \
    struct MessageName<Class> {                                \
        static constexpr const char* Value = Name;             \
        static constexpr const char* ClassName = "msgr::" #Class; \
    }
