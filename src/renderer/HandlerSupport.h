#pragma once
// Helpers of the renderer's message handlers: the checked look-up of an object by id.
#include "core/NyException.h"
#include "core/ObjectRegistry.h"

namespace renderer {

// The object of that id, or NyException(pText, pWhere) when the id names none.
template <class T>
T* Lookup(const ObjectRegistry<T>& pRegistry, int pId, const char* pText, const char* pWhere) {
    T* object = pRegistry.Get(pId);
    if (!object)
        throw NyException(pText, pWhere);
    return object;
}

}  // namespace renderer
