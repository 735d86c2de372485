/*
 * Tracks which thread owns the GL context in two atomics. SetGlThread writes the thread id before
 * the flag, and ClearGlThread clears the flag first.
 */
#include "platform/GlThread.h"

#include "platform/GlInternal.h"

#include <atomic>
#include <thread>

namespace platform {

namespace {
std::atomic<bool> gHasContext{false};
std::atomic<std::thread::id> gGlThread{std::thread::id()};
}  // namespace

bool IsGlThread() {
    // This is false whenever no context exists, even on the thread that once owned one.
    return gHasContext.load() && gGlThread.load() == std::this_thread::get_id();
}

bool HasGlContext() {
    return gHasContext.load();
}

namespace internal {

void SetGlThread() {
    gGlThread.store(std::this_thread::get_id());
    gHasContext.store(true);
}

void ClearGlThread() {
    gHasContext.store(false);
    gGlThread.store(std::thread::id());
}

}  // namespace internal
}  // namespace platform
