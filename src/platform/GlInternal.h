#pragma once
// Helpers shared by the platform layer's own files; not part of its public interface.

namespace platform {
namespace internal {

// Records the calling thread as the one that owns the GL context.
void SetGlThread();
// Forgets it again when the context is destroyed.
void ClearGlThread();
// Loads the OpenGL extension entry points (GLEW) for the context current on this thread.
bool InitGlew();

}  // namespace internal
}  // namespace platform
