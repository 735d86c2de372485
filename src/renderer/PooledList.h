#pragma once
// A list of a pooled render group or call that producers append to directly:
//
//   call->overrides.push_back(record);   // kept while the pool has handed the call out
//   for (const auto& o : call->overrides) ...
//
// Appending while the owner is not handed out this frame drops the item at once (see
// PooledField.h); reading and clearing work at any time.
#include <cstddef>
#include <vector>

namespace renderer {

template <class T>
class PooledList {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    explicit PooledList(const bool& pHandedOut) : _HandedOut(pHandedOut) {}
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;

    void push_back(const T& pItem) {
        if (_HandedOut)
            _Items.push_back(pItem);
    }
    // Empties the list and keeps its capacity.
    void clear() { _Items.clear(); }

    bool empty() const { return _Items.empty(); }
    size_t size() const { return _Items.size(); }
    const T& operator[](size_t pIndex) const { return _Items[pIndex]; }
    const T& at(size_t pIndex) const { return _Items.at(pIndex); }
    const T& back() const { return _Items.back(); }
    const_iterator begin() const { return _Items.begin(); }
    const_iterator end() const { return _Items.end(); }

    friend bool operator==(const PooledList& pList, const std::vector<T>& pItems) { return pList._Items == pItems; }
    friend bool operator==(const std::vector<T>& pItems, const PooledList& pList) { return pList._Items == pItems; }

private:
    const bool& _HandedOut;
    std::vector<T> _Items;
};

}  // namespace renderer
