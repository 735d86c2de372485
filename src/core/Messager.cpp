#include "core/Messager.h"

#include <cstdio>

#include "core/NyException.h"

namespace msgr {

Messager::~Messager() {
    for (auto& entry : _Signals)
        delete entry.second;
    _Signals.clear();
}

void Messager::AddMessage(const char* pName) {
    std::string name(pName);
    if (_Signals.count(name))
        return;
    _Signals[name] = new Signal;
}

Signal* Messager::GetSignal(const char* pName) {
    auto it = _Signals.find(pName);
    if (it == _Signals.end())
        throw NyException(std::string("Unbekannte Message '") + pName + "'", "Messager");
    return it->second;
}

void Messager::Connect(const char* pName, FreeHandler pHandler) {
    auto it = _Signals.find(pName);
    if (it == _Signals.end())
        throw NyException("Unbekannte Message", "Messager");
    it->second->connect(pHandler);
}

MsgSender::~MsgSender() {
    try {
        (*_Signal)(&_Message);
    } catch (...) {
        std::fputs("Exception in ~MsgSender()\n", stdout);
        std::fflush(stdout);
    }
}

}  // namespace msgr
