// Includes written as the engine's modules write them: from src/, and the standard library in
// angle brackets.
#include "renderer/Camera.h"
#include "renderer/resources/Texture.h"

#include <cstddef>

std::size_t ListenerSize() { return sizeof(Camera) + sizeof(Texture); }
