#pragma once
// OpenGL calls from a thread that does not own the context are silently dropped by the
// driver. Every renderer entry point that issues GL calls checks the thread first.

namespace renderer {

// True when the calling thread owns the OpenGL context.
bool OnGlThread();

// Throws NyException(<wrong thread text>, pWhere) when the calling thread does not own the
// OpenGL context.
void CheckGlThread(const char* pWhere);

}  // namespace renderer
