#pragma once
// Narrow text is UTF-8; wide text holds Unicode code points (32-bit wchar_t).
//
//   std::wstring w = sys::Widen("Gr\xc3\xbc\xc3\x9f""e");   // L"Grüße"
//   std::string  n = sys::Narrow(w);                          // back to UTF-8
#include <string>

namespace sys {

// Decodes UTF-8; every byte that does not start a valid sequence becomes the Latin-1
// character of the same value (a lone 0xE4 becomes U+00E4).
std::wstring Widen(const std::string& pText);
// Encodes UTF-8; code points beyond U+10FFFF and surrogates become U+FFFD.
std::string Narrow(const std::wstring& pText);
// Decodes UTF-16 little-endian bytes: surrogate pairs combined, a byte order mark at the
// start skipped only where present, a lone surrogate kept as U+FFFD.
std::wstring DecodeUtf16LE(const std::string& pBytes);

}  // namespace sys
