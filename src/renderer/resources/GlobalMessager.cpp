/*
 * Keeps the renderer-wide messenger pointer, null until SetMessager runs, and passes warnings and
 * debug output through it to the core messaging functions.
 */
#include "renderer/resources/GlobalMessager.h"

#include "core/messages/CoreMessages.h"

namespace renderer {

msgr::Messager* GlobalMessager = nullptr;

void SetMessager(msgr::Messager* pMessager) { GlobalMessager = pMessager; }

void SendWarning(const std::string& pText) { msgr::SendWarning(GlobalMessager, pText); }

void SendDebugOutput(const std::string& pText) { msgr::SendDebugOutput(GlobalMessager, pText); }

}  // namespace renderer
