#pragma once
// Connects a member handler to a message and hands back the connection, so that its owner
// can hold it in a scoped connection and be cut off when it goes. A scoped connection
// whose messenger is already gone does nothing when it is released.
//
//   _Connections.emplace_back(app::ConnectHandler(m, "Warning", this, &Log::DoWarning));
#include <boost/signals2/connection.hpp>

#include "core/Messager.h"

namespace app {

template <typename T>
boost::signals2::connection ConnectHandler(msgr::Messager* pMessager, const char* pName, T* pObject,
                                           void (T::*pHandler)(msgr::MessagePtr*)) {
    return pMessager->GetSignal(pName)->connect([pObject, pHandler](msgr::MessagePtr* pMsg) { (pObject->*pHandler)(pMsg); });
}

}  // namespace app
