#include "core/Messager.h"

#include <cxxabi.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <thread>

#include <boost/signals2/signal.hpp>
#include <boost/signals2/signal_type.hpp>

#include "core/MessagerTexts.h"
#include "core/NyException.h"

namespace msgr {

namespace {

typedef boost::signals2::connection BoostConnection;

}  // namespace

// One connected handler. The Boost signal calls it through its slot; a frozen signal calls
// it straight from its list while `live` holds.
struct SlotEntry {
    explicit SlotEntry(Signal::Slot pSlot) : slot(std::move(pSlot)) {}
    const Signal::Slot slot;
    std::atomic<bool> live{true};
    // The signal's state, to thaw it when a Boost connection is handed out.
    std::weak_ptr<Signal::Impl> owner;
};

namespace {

// What a Connection holds.
struct HeldConnection {
    BoostConnection boost;
    std::shared_ptr<SlotEntry> entry;
};
static_assert(sizeof(HeldConnection) <= 4 * sizeof(void*), "Connection's storage holds a connection");
static_assert(alignof(HeldConnection) <= alignof(void*), "Connection's storage is aligned for a connection");

HeldConnection& Held(unsigned char* pStorage) { return *reinterpret_cast<HeldConnection*>(pStorage); }
const HeldConnection& Held(const unsigned char* pStorage) {
    return *reinterpret_cast<const HeldConnection*>(pStorage);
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

Connection::Connection() noexcept { new (_Storage) HeldConnection; }
Connection::~Connection() { Held(_Storage).~HeldConnection(); }
Connection::Connection(const Connection& pOther) noexcept { new (_Storage) HeldConnection(Held(pOther._Storage)); }
Connection& Connection::operator=(const Connection& pOther) noexcept {
    Held(_Storage) = Held(pOther._Storage);
    return *this;
}
void Connection::Disconnect() noexcept {
    HeldConnection& held = Held(_Storage);
    if (held.entry)
        held.entry->live.store(false, std::memory_order_release);
    held.boost.disconnect();
}
bool Connection::Connected() const noexcept { return Held(_Storage).boost.connected(); }
Connection::operator boost::signals2::connection() const {
    // A Boost connection can be cut behind the messenger's back: the signal goes back to
    // Boost's own emit for good, which sees every disconnection.
    const HeldConnection& held = Held(_Storage);
    if (held.entry)
        if (std::shared_ptr<Signal::Impl> owner = held.entry->owner.lock())
            Signal::KeepThawed(*owner);
    return held.boost;
}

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

namespace {

// The lock of a handler list and of each of its connections. Boost.Signals2 holds it only for
// a few instructions at a time (to take the list, and to check a connection before its
// handler runs, never while a handler runs), and after start-up nothing else contends for it:
// a spin lock then costs one atomic exchange where a pthread mutex costs a lock and an unlock
// call. A waiter yields its time slice, so a holder that is preempted does not stall it long.
class SpinMutex {
public:
    void lock() noexcept {
        while (_Locked.exchange(true, std::memory_order_acquire))
            while (_Locked.load(std::memory_order_relaxed))
                std::this_thread::yield();
    }
    bool try_lock() noexcept {
        return !_Locked.load(std::memory_order_relaxed) && !_Locked.exchange(true, std::memory_order_acquire);
    }
    void unlock() noexcept { _Locked.store(false, std::memory_order_release); }

private:
    std::atomic<bool> _Locked{false};
};

typedef boost::signals2::signal_type<void(MessagePtr*), boost::signals2::keywords::mutex_type<SpinMutex>>::type
    BoostSignal;

}  // namespace

// The handler list lives in the Boost signal, which is what the messenger emits on until it
// is frozen. Freezing takes a snapshot of the live handlers in their order; from then on an
// emit walks that snapshot without any lock, skipping handlers disconnected since (their
// `live` flag). Snapshots are never changed and stay until the signal goes, so an emit in
// another thread can still be walking an older one. A connection made after the freeze
// thaws the signal (back to Boost's emit, which sees it); so does handing out a Boost
// connection, which can be cut without the messenger seeing it.
struct Signal::Impl {
    BoostSignal _Signal;
    std::mutex _Mutex;                                   // guards _Order and _Snapshots
    std::deque<std::shared_ptr<SlotEntry>> _Order;       // every handler, in calling order
    std::vector<std::unique_ptr<const Snapshot>> _Snapshots;
    std::atomic<const Snapshot*> _Frozen{nullptr};       // null: emit through Boost
    std::atomic<bool> _BoostExposed{false};
};

struct Signal::Snapshot {
    std::vector<std::shared_ptr<SlotEntry>> entries;
};

Signal::Signal(const std::string& pName, PayloadKind pKind, const std::type_info* pClass)
    : _Impl(std::make_shared<Impl>()), _Name(pName), _Kind(pKind),
      _Class(pKind == PayloadKind::Class ? pClass : nullptr) {}

Signal::~Signal() = default;

void Signal::operator()(MessagePtr* pMsg) const {
    const Snapshot* frozen = _Impl->_Frozen.load(std::memory_order_acquire);
    if (!frozen) {
        _Impl->_Signal(pMsg);
        return;
    }
    for (const std::shared_ptr<SlotEntry>& entry : frozen->entries)
        if (entry->live.load(std::memory_order_acquire))
            entry->slot(pMsg);
}

Connection Signal::Connect(Slot pSlot, Position pPosition) {
    std::shared_ptr<SlotEntry> entry = std::make_shared<SlotEntry>(std::move(pSlot));
    entry->owner = _Impl;
    Connection connection;
    HeldConnection& held = Held(connection._Storage);
    {
        std::lock_guard<std::mutex> lock(_Impl->_Mutex);
        // Thawed first: an emit must not walk a snapshot that misses a handler Boost calls.
        _Impl->_Frozen.store(nullptr, std::memory_order_release);
        held.boost = _Impl->_Signal.connect(
            [entry](MessagePtr* pMsg) { entry->slot(pMsg); },
            pPosition == AtFront ? boost::signals2::at_front : boost::signals2::at_back);
        if (pPosition == AtFront)
            _Impl->_Order.push_front(entry);
        else
            _Impl->_Order.push_back(entry);
    }
    held.entry = std::move(entry);
    return connection;
}

void Signal::Freeze() {
    if (_Impl->_BoostExposed.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(_Impl->_Mutex);
    std::unique_ptr<Snapshot> snapshot(new Snapshot);
    std::deque<std::shared_ptr<SlotEntry>> live;
    for (std::shared_ptr<SlotEntry>& entry : _Impl->_Order)
        if (entry->live.load(std::memory_order_acquire))
            live.push_back(std::move(entry));
    _Impl->_Order.swap(live);
    snapshot->entries.assign(_Impl->_Order.begin(), _Impl->_Order.end());
    _Impl->_Snapshots.push_back(std::move(snapshot));
    if (!_Impl->_BoostExposed.load(std::memory_order_acquire))
        _Impl->_Frozen.store(_Impl->_Snapshots.back().get(), std::memory_order_release);
}

bool Signal::Frozen() const { return _Impl->_Frozen.load(std::memory_order_acquire) != nullptr; }

void Signal::KeepThawed(Impl& pImpl) {
    // Under the list's lock: a Freeze in another thread either sees the flag or has
    // published its snapshot before this clears it.
    std::lock_guard<std::mutex> lock(pImpl._Mutex);
    pImpl._BoostExposed.store(true, std::memory_order_release);
    pImpl._Frozen.store(nullptr, std::memory_order_release);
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

void Messager::Freeze() {
    for (auto& entry : _Signals)
        entry.second->Freeze();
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
