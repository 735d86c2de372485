#include "core/Messager.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include <boost/signals2/signal.hpp>

#include "core/MessagerTexts.h"
#include "core/NyException.h"

namespace msgr {

namespace {

typedef boost::signals2::connection BoostConnection;
static_assert(sizeof(BoostConnection) <= 2 * sizeof(void*), "Connection's storage holds a Boost connection");
static_assert(alignof(BoostConnection) <= alignof(void*), "Connection's storage is aligned for a Boost connection");

BoostConnection& Held(unsigned char* pStorage) { return *reinterpret_cast<BoostConnection*>(pStorage); }
const BoostConnection& Held(const unsigned char* pStorage) {
    return *reinterpret_cast<const BoostConnection*>(pStorage);
}

// "msgr::MsgWarning" for a class, the no-payload text for null.
std::string ClassText(const std::type_info* pClass) {
    if (!pClass)
        return MessagerTexts::NoPayload;
    int status = 0;
    char* readable = abi::__cxa_demangle(pClass->name(), nullptr, nullptr, &status);
    std::string text = status == 0 && readable ? readable : pClass->name();
    std::free(readable);
    return text;
}

[[noreturn]] void ThrowMismatch(const Signal* pSignal, const std::type_info* pGiven) {
    throw NyException(std::string(MessagerTexts::WrongClass) + pSignal->Name() + MessagerTexts::WrongClassRegistered +
                          ClassText(pSignal->Class()) + MessagerTexts::WrongClassGiven + ClassText(pGiven),
                      MessagerTexts::Where);
}

}  // namespace

// ---- Connections ----

Connection::Connection() noexcept { new (_Storage) BoostConnection; }
Connection::~Connection() { Held(_Storage).~BoostConnection(); }
Connection::Connection(const Connection& pOther) noexcept { new (_Storage) BoostConnection(Held(pOther._Storage)); }
Connection& Connection::operator=(const Connection& pOther) noexcept {
    Held(_Storage) = Held(pOther._Storage);
    return *this;
}
void Connection::Disconnect() noexcept { Held(_Storage).disconnect(); }
bool Connection::Connected() const noexcept { return Held(_Storage).connected(); }
Connection::operator boost::signals2::connection() const { return Held(_Storage); }

ScopedConnection& ScopedConnection::operator=(ScopedConnection&& pOther) noexcept {
    if (this != &pOther) {
        _Connection.Disconnect();
        _Connection = pOther.Release();
    }
    return *this;
}

ScopedConnection& ScopedConnection::operator=(const Connection& pConnection) noexcept {
    _Connection.Disconnect();
    _Connection = pConnection;
    return *this;
}

Connection ScopedConnection::Release() noexcept {
    Connection released(_Connection);
    _Connection = Connection();
    return released;
}

// ---- Signals ----

struct Signal::Impl {
    boost::signals2::signal<void(MessagePtr*)> _Signal;
};

Signal::Signal(const std::string& pName, PayloadKind pKind, const std::type_info* pClass)
    : _Impl(new Impl), _Name(pName), _Kind(pKind), _Class(pKind == PayloadKind::Class ? pClass : nullptr) {}

Signal::~Signal() { delete _Impl; }

void Signal::operator()(MessagePtr* pMsg) const { _Impl->_Signal(pMsg); }

Connection Signal::Connect(Slot pSlot, Position pPosition) {
    Connection connection;
    Held(connection._Storage) =
        _Impl->_Signal.connect(std::move(pSlot), pPosition == AtFront ? boost::signals2::at_front : boost::signals2::at_back);
    return connection;
}

bool Signal::Empty() const { return _Impl->_Signal.empty(); }
std::size_t Signal::HandlerCount() const { return _Impl->_Signal.num_slots(); }

// ---- Checks ----

void CheckClass(const Signal* pSignal, const std::type_info* pClass) {
    switch (pSignal->Kind()) {
    case PayloadKind::Unchecked: return;
    case PayloadKind::Empty:
        if (pClass)
            ThrowMismatch(pSignal, pClass);
        return;
    case PayloadKind::Class:
        if (!pClass || *pClass != *pSignal->Class())
            ThrowMismatch(pSignal, pClass);
        return;
    }
}

void ThrowWrongPayload(const Signal* pSignal, const Message* pGiven, const std::type_info& pClass) {
    throw NyException(std::string(MessagerTexts::WrongPayload) + pSignal->Name() + MessagerTexts::WrongPayloadExpected +
                          ClassText(&pClass) + MessagerTexts::WrongClassGiven +
                          ClassText(pGiven ? &typeid(*pGiven) : nullptr),
                      MessagerTexts::Where);
}

void SendNull(Signal* pSignal) {
    CheckClass(pSignal, nullptr);
    (*pSignal)(nullptr);
}

void SendNull(Messager* pMessager, const char* pName) { SendNull(pMessager->GetSignal(pName)); }

// ---- The messenger ----

Messager::~Messager() {
    for (auto& entry : _Signals)
        delete entry.second;
    _Signals.clear();
}

void Messager::AddMessage(const char* pName) { AddMessage(pName, PayloadKind::Unchecked, nullptr); }

void Messager::AddMessage(const char* pName, PayloadKind pKind, const std::type_info* pClass) {
    std::string name(pName);
    if (_Signals.count(name))
        return;
    _Signals[name] = new Signal(name, pKind, pClass);
}

Signal* Messager::GetSignal(const char* pName) {
    auto it = _Signals.find(pName);
    if (it == _Signals.end())
        throw NyException(std::string(MessagerTexts::UnknownNamed) + pName + "'", MessagerTexts::Where);
    return it->second;
}

void Messager::Connect(const char* pName, FreeHandler pHandler) {
    auto it = _Signals.find(pName);
    if (it == _Signals.end())
        throw NyException(MessagerTexts::Unknown, MessagerTexts::Where);
    it->second->Connect(pHandler);
}

MsgSender::~MsgSender() {
    try {
        (*_Signal)(&_Message);
    } catch (...) {
        std::fputs(MessagerTexts::SenderException, stdout);
        std::fflush(stdout);
    }
}

}  // namespace msgr
