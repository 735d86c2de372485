#pragma once
// The thread that owns the OpenGL context. GL calls from any other thread are silently
// ignored by the driver, so every handler that touches GL checks IsGlThread() first.

namespace platform {

// True when the calling thread made the current window's OpenGL context current and that
// context still exists.
bool IsGlThread();
// True while an OpenGL context made by the platform layer exists.
bool HasGlContext();

}  // namespace platform
