#pragma once
// UTF-8 encoding of wide text (32-bit wchar_t code points), for what the platform writes out.
// The engine's text functions (sys::Narrow in core/Text.h) encode through this one.
#include <string>

namespace platform {

// Encodes UTF-8; code points beyond U+10FFFF and surrogates become U+FFFD.
std::string EncodeUtf8(const std::wstring& pText);

}  // namespace platform
