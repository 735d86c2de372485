#pragma once
// Program-wide object ids. Every kind of nameable object has one registry; ids come from
// one counter shared by all kinds, so an id names at most one live object at any time.
// Released ids return to their own kind and are reused last released, first reissued.
//
//   class Texture { int _Id; Texture() { _Id = Registry.Add(this); } ~Texture() { Registry.Remove(_Id); } };
//   Texture* t = Registry.Get(id);   // null for -1, unknown or released ids
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

extern uint32_t ObjectRegistryNextId;
extern std::mutex ObjectRegistryMutex;

template <typename T>
class ObjectRegistry {
public:
    int Add(T* pObject) {
        std::lock_guard<std::mutex> lock(ObjectRegistryMutex);
        if (!_FreeIds.empty()) {
            int id = _FreeIds.back();
            _FreeIds.pop_back();
            _Objects[static_cast<size_t>(id)] = pObject;
            return id;
        }
        uint32_t id = ObjectRegistryNextId;
        _Objects.resize(static_cast<size_t>(id) + 1, nullptr);  // may throw: nothing consumed
        _Objects[id] = pObject;
        ObjectRegistryNextId = id + 1;
        return static_cast<int>(id);
    }

    void Remove(int pId) {
        std::lock_guard<std::mutex> lock(ObjectRegistryMutex);
        if (pId < 0 || static_cast<size_t>(pId) >= _Objects.size() || !_Objects[static_cast<size_t>(pId)])
            return;  // never put an id on the free list twice
        _Objects[static_cast<size_t>(pId)] = nullptr;
        _FreeIds.push_back(pId);
    }

    T* Get(int pId) const {
        std::lock_guard<std::mutex> lock(ObjectRegistryMutex);
        if (pId < 0 || static_cast<size_t>(pId) >= _Objects.size())
            return nullptr;
        return _Objects[static_cast<size_t>(pId)];
    }

    std::vector<T*> GetAll() const {
        std::lock_guard<std::mutex> lock(ObjectRegistryMutex);
        std::vector<T*> all;
        for (T* o : _Objects)
            if (o)
                all.push_back(o);
        return all;
    }

    // Length of the id table (one more than the largest id issued to this kind).
    size_t TableSize() const {
        std::lock_guard<std::mutex> lock(ObjectRegistryMutex);
        return _Objects.size();
    }

    std::deque<int> _FreeIds;
    std::vector<T*> _Objects;
};
