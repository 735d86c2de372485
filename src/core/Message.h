#pragma once
// Root of every message payload. Each concrete payload is a class named after its
// message with the prefix Msg (msgr::MsgNewTexture2D), travelling as a shared pointer.
//
// Each payload class names its message right below its definition:
//
//   class MsgNewTexture2D : public Message { ... };
//   NY_MESSAGE(MsgNewTexture2D, "NewTexture2D");
//
// and the typed forms of the messenger (core/Messager.h) take the name from there. A name
// sent without payload has a tag instead, a class that is declared and never made:
//
//   NY_EMPTY_MESSAGE(SwapBuffers);        // msgr::tag::SwapBuffers names "SwapBuffers"
#include <typeinfo>

#include <boost/shared_ptr.hpp>

namespace msgr {

class Message {
public:
    virtual ~Message() = default;
};

typedef boost::shared_ptr<Message> MessagePtr;

// The message a payload class travels on: MessageName<MsgNewTexture2D>::Value is
// "NewTexture2D". Only classes given a name by NY_MESSAGE or NY_EMPTY_MESSAGE have one;
// HasPayload tells the two apart.
template <class T>
struct MessageName;

// The class a name's payload must have, or null for a tag of a name without payload.
template <class T>
const std::type_info* PayloadClassOf() {
    if constexpr (MessageName<T>::HasPayload)
        return &typeid(T);
    else
        return nullptr;
}

}  // namespace msgr

// Gives a payload class (inside namespace msgr) its message name; one line beside the class.
#define NY_MESSAGE(Class, Name)                                   \
    template <>                                                   \
    struct MessageName<Class> {                                   \
        static constexpr const char* Value = Name;                \
        static constexpr const char* ClassName = "msgr::" #Class; \
        static constexpr bool HasPayload = true;                  \
    }

// Gives a name without payload (inside namespace msgr) its tag msgr::tag::<Name>, so that
// code names the message without writing its string.
#define NY_EMPTY_MESSAGE(Name)                        \
    namespace tag {                                   \
    struct Name;                                      \
    }                                                 \
    template <>                                       \
    struct MessageName<tag::Name> {                   \
        static constexpr const char* Value = #Name;   \
        static constexpr bool HasPayload = false;     \
    }
