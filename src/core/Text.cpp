/*
 * Converts UTF-8 and UTF-16LE bytes into wide strings of code points; Narrow passes its work to
 * platform::EncodeUtf8.
 */
#include "core/Text.h"

#include <cstdint>

#include "platform/Utf8.h"

namespace sys {

std::wstring Widen(const std::string& pText) {
    std::wstring out;
    out.reserve(pText.size());
    const size_t n = pText.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(pText[i]);
        int extra = 0;
        unsigned long cp = 0, min = 0;
        if (c < 0x80) {
            out.push_back(static_cast<wchar_t>(c));
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1; cp = c & 0x1F; min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2; cp = c & 0x0F; min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3; cp = c & 0x07; min = 0x10000;
        }
        // Stray continuation bytes and 0xF8 to 0xFF leave extra at 0 and fall back.
        bool ok = extra > 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= n) { ok = false; break; }
            unsigned char cc = static_cast<unsigned char>(pText[i + k]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9; C0 80 gives 0, below min 0x80, so C0 becomes
        // U+00C0.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            out.push_back(static_cast<wchar_t>(cp));
            i += static_cast<size_t>(extra) + 1;
        } else {
            // Only the lead byte is consumed; the bytes after it are tried again as leads.
            out.push_back(static_cast<wchar_t>(c));  // Latin-1 fallback
            ++i;
        }
    }
    return out;
}

std::string Narrow(const std::wstring& pText) { return platform::EncodeUtf8(pText); }

std::wstring DecodeUtf16LE(const std::string& pBytes) {
    std::wstring out;
    // A trailing odd byte is dropped.
    size_t units = pBytes.size() / 2;
    auto unit = [&](size_t k) {
        return static_cast<unsigned>(static_cast<unsigned char>(pBytes[2 * k])) |
               (static_cast<unsigned>(static_cast<unsigned char>(pBytes[2 * k + 1])) << 8);
    };
    size_t k = 0;
    if (units > 0 && unit(0) == 0xFEFF)
        k = 1;
    for (; k < units; ++k) {
        unsigned u = unit(k);
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
            unsigned lo = unit(k + 1);
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00)));
            ++k;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out.push_back(static_cast<wchar_t>(0xFFFD));
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

}  // namespace sys
