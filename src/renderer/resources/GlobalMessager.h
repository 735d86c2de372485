#pragma once
// The renderer-wide messenger pointer. Every renderer class looks its signals up through
// it; start-up sets it once, before any renderer object is constructed.
#include "core/Messager.h"

namespace renderer {

extern msgr::Messager* GlobalMessager;

void SetMessager(msgr::Messager* pMessager);

// Sends a "Warning" with the text through the renderer-wide messenger.
void SendWarning(const std::string& pText);
// Sends a "DebugOutput" with the text through the renderer-wide messenger.
void SendDebugOutput(const std::string& pText);

}  // namespace renderer
