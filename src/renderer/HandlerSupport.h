#pragma once
// Helpers of the renderer's message handlers: the payload of a message and the checked
// look-up of an object by id.
#include "core/Message.h"
#include "core/NyException.h"
#include "core/ObjectRegistry.h"

namespace renderer {

template <class M>
M* Payload(msgr::MessagePtr* pMsg) {
    return static_cast<M*>(pMsg->get());
}

// The object of that id, or NyException(pText, pWhere) when the id names none.
template <class T>
T* Lookup(const ObjectRegistry<T>& pRegistry, int pId, const char* pText, const char* pWhere) {
    T* object = pRegistry.Get(pId);
    if (!object)
        throw NyException(pText, pWhere);
    return object;
}

}  // namespace renderer
