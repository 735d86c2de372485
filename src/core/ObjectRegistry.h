#pragma once
// Program-wide object ids. Every kind of nameable object has one registry; ids come from
// one counter shared by all kinds, so an id names at most one live object at any time.
// Released ids return to their own kind and are reused last released, first reissued.
//
//   class Texture { int _Id; Texture() { _Id = Registry.Add(this); } ~Texture() { Registry.Remove(_Id); } };
//   Texture* t = Registry.Get(id);   // null for -1, unknown or released ids
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

extern uint32_t ObjectRegistryNextId;
extern std::mutex ObjectRegistryMutex;

// Adding and removing take the program-wide mutex; Get takes no lock. The id table is an
// array of atomic pointers that is never moved: when it must grow, a larger copy is made and
// published, and the old array stays (it is freed with the registry; all arrays together are
// at most twice the last one). A Get that races with a Remove returns the object or null, as
// it would under a lock.
template <typename T>
class ObjectRegistry {
public:
    ObjectRegistry() = default;
    ~ObjectRegistry() = default;
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    int Add(T* pObject) {
        std::lock_guard<std::mutex> lock(ObjectRegistryMutex);
        if (!_FreeIds.empty()) {
            int id = _FreeIds.back();
            _FreeIds.pop_back();
            _Table.load(std::memory_order_relaxed)->slots[static_cast<size_t>(id)].store(pObject,
                                                                                        std::memory_order_release);
            return id;
        }
        uint32_t id = ObjectRegistryNextId;
        Table* table = Reserve(static_cast<size_t>(id) + 1);  // may throw: nothing consumed
        table->slots[id].store(pObject, std::memory_order_release);
        _Size = static_cast<size_t>(id) + 1;
        ObjectRegistryNextId = id + 1;
        return static_cast<int>(id);
    }

    void Remove(int pId) {
        std::lock_guard<std::mutex> lock(ObjectRegistryMutex);
        if (pId < 0 || static_cast<size_t>(pId) >= _Size)
            return;
        std::atomic<T*>& slot = _Table.load(std::memory_order_relaxed)->slots[static_cast<size_t>(pId)];
        if (!slot.load(std::memory_order_relaxed))
            return;  // never put an id on the free list twice
        slot.store(nullptr, std::memory_order_release);
        _FreeIds.push_back(pId);
    }

    // Null for -1, unknown or released ids.
    T* Get(int pId) const {
        if (pId < 0)
            return nullptr;
        const Table* table = _Table.load(std::memory_order_acquire);
        if (!table || static_cast<size_t>(pId) >= table->capacity)
            return nullptr;
        return table->slots[static_cast<size_t>(pId)].load(std::memory_order_acquire);
    }

    std::vector<T*> GetAll() const {
        std::lock_guard<std::mutex> lock(ObjectRegistryMutex);
        std::vector<T*> all;
        const Table* table = _Table.load(std::memory_order_relaxed);
        for (size_t i = 0; i < _Size; ++i)
            if (T* o = table->slots[i].load(std::memory_order_relaxed))
                all.push_back(o);
        return all;
    }

    // Length of the id table (one more than the largest id issued to this kind).
    size_t TableSize() const {
        std::lock_guard<std::mutex> lock(ObjectRegistryMutex);
        return _Size;
    }

private:
    struct Table {
        explicit Table(size_t pCapacity) : capacity(pCapacity), slots(new std::atomic<T*>[pCapacity]) {
            for (size_t i = 0; i < pCapacity; ++i)
                slots[i].store(nullptr, std::memory_order_relaxed);
        }
        const size_t capacity;
        std::unique_ptr<std::atomic<T*>[]> slots;
    };

    // The current table with room for pSize ids (under the mutex).
    Table* Reserve(size_t pSize) {
        Table* table = _Table.load(std::memory_order_relaxed);
        if (table && table->capacity >= pSize)
            return table;
        size_t capacity = table ? table->capacity : 64;
        while (capacity < pSize)
            capacity *= 2;
        std::unique_ptr<Table> grown(new Table(capacity));
        for (size_t i = 0; i < _Size; ++i)
            grown->slots[i].store(table->slots[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
        _Tables.push_back(std::move(grown));
        _Table.store(_Tables.back().get(), std::memory_order_release);
        return _Tables.back().get();
    }

    std::deque<int> _FreeIds;
    std::atomic<Table*> _Table{nullptr};
    std::vector<std::unique_ptr<Table>> _Tables;  // every table made; the last one is current
    size_t _Size = 0;
};
