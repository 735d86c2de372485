#pragma once
// Root of every message payload. Each concrete payload is a class named after its
// message with the prefix Msg (msgr::MsgNewTexture2D), travelling as a shared pointer.
#include <boost/shared_ptr.hpp>

namespace msgr {

class Message {
public:
    virtual ~Message() = default;
};

typedef boost::shared_ptr<Message> MessagePtr;

}  // namespace msgr
