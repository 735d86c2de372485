#pragma once
// A field of a pooled render group or call that producers assign directly:
//
//   call->shader = shader;        // kept while the pool has handed the call out this frame
//   if (call->shader) ...         // reads as the plain value
//
// What is assigned while the owner is not handed out is dropped at once: an owner the frame did
// not hand out holds nothing, so the frame's end resets only what the pools handed out. The
// owner clears the field itself when it is reset.
namespace renderer {

template <class T>
class PooledField {
public:
    explicit PooledField(const bool& pHandedOut) : _HandedOut(pHandedOut), _Value() {}
    PooledField(const PooledField&) = delete;

    PooledField& operator=(T pValue) {
        if (_HandedOut)
            _Value = pValue;
        return *this;
    }
    PooledField& operator=(const PooledField& pOther) { return *this = pOther._Value; }

    operator T() const { return _Value; }
    T operator->() const { return _Value; }

    void Clear() { _Value = T(); }

private:
    const bool& _HandedOut;
    T _Value;
};

}  // namespace renderer
