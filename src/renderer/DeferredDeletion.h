#pragma once
// The renderer's deletion policy for one kind of object that scripts can delete while work
// already submitted for the frame may still reach it:
//
//   DeferredDeletion<Texture2D> textureDeletion;
//   textureDeletion.Own(texture);                 // made by message: only these are deleted by message
//   if (!textureDeletion.Owns(texture)) throw ...;
//   texture->ReleaseId();                          // the id goes at once
//   textureDeletion.DeleteAfterFrame(texture);    // the object after the frame's reset:
//   textureDeletion.DeletePending();              //   (called once the frame is reset)
//   textureDeletion.Forget(texture);              // from the destructor: drop every reference
//
// Destructors of the objects may call back (Forget) while the helper deletes them: each
// delete works on a list taken over first.
#include <algorithm>
#include <vector>

namespace renderer {

template <class T>
class DeferredDeletion {
public:
    DeferredDeletion() = default;
    DeferredDeletion(const DeferredDeletion&) = delete;
    DeferredDeletion& operator=(const DeferredDeletion&) = delete;

    // Records an object made by message (the ones a delete message may name).
    void Own(T* pObject) { _Owned.push_back(pObject); }
    bool Owns(const T* pObject) const { return std::find(_Owned.begin(), _Owned.end(), pObject) != _Owned.end(); }

    // Moves an object (owned or not) to the pending list; it is deleted by DeletePending.
    void DeleteAfterFrame(T* pObject) {
        Erase(_Owned, pObject);
        if (std::find(_Pending.begin(), _Pending.end(), pObject) == _Pending.end())
            _Pending.push_back(pObject);
    }

    // Drops the object from both lists: it is being destroyed elsewhere.
    void Forget(const T* pObject) {
        Erase(_Owned, pObject);
        Erase(_Pending, pObject);
    }

    // Deletes every pending object; one for which pKeep returns true stays pending.
    template <class Keep>
    void DeletePending(Keep pKeep) {
        std::vector<T*> pending;
        pending.swap(_Pending);
        for (T* object : pending) {
            if (pKeep(object))
                _Pending.push_back(object);
            else
                delete object;
        }
    }
    void DeletePending() {
        DeletePending([](const T*) { return false; });
    }

    // Deletes what is still owned (when the owner goes); one for which pKeep returns true is
    // left to whoever else holds it.
    template <class Keep>
    void DeleteOwned(Keep pKeep) {
        std::vector<T*> owned;
        owned.swap(_Owned);
        for (T* object : owned)
            if (!pKeep(object))
                delete object;
    }
    void DeleteOwned() {
        DeleteOwned([](const T*) { return false; });
    }

    const std::vector<T*>& Owned() const { return _Owned; }
    const std::vector<T*>& Pending() const { return _Pending; }

private:
    static void Erase(std::vector<T*>& pList, const T* pObject) {
        pList.erase(std::remove(pList.begin(), pList.end(), pObject), pList.end());
    }

    std::vector<T*> _Owned;
    std::vector<T*> _Pending;
};

}  // namespace renderer
