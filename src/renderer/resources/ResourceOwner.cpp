#include "renderer/resources/ResourceOwner.h"

namespace renderer {

// The owner is not owned through _Self: the deleter does nothing.
ResourceOwner::ResourceOwner() : _Self(this, [](ResourceOwner*) {}) {}

void ResourceOwner::CutOwnerLinks() { _Self.reset(); }

OwnerLink::OwnerLink(ResourceOwner* pOwner) {
    if (pOwner)
        _Owner = pOwner->_Self;
}

}  // namespace renderer
