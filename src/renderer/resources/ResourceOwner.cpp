#include "renderer/resources/ResourceOwner.h"

namespace renderer {

ResourceOwner* ResourceOwner::Current = nullptr;

}  // namespace renderer
