/*
 * Tests text conversion. Widen decodes UTF-8 into wide strings and takes any byte outside a valid
 * sequence as its Latin-1 value. Narrow turns valid text back, and DecodeUtf16LE reads
 * little-endian UTF-16 with or without a byte order mark.
 */
#include <gtest/gtest.h>

#include "core/Text.h"

TEST(Text, WidenDecodesUtf8AndTakesInvalidBytesAsLatin1) {
    EXPECT_EQ(sys::Widen("abc"), L"abc");
    EXPECT_EQ(sys::Widen("Gr\xc3\xbc\xc3\x9f" "e"), L"Gr\u00fc\u00dfe");
    EXPECT_EQ(sys::Widen("\xe2\x82\xac"), L"\u20ac");
    EXPECT_EQ(sys::Widen("\xf0\x9f\x98\x80"), std::wstring(1, static_cast<wchar_t>(0x1F600)));
    // A lone 0xE4 is not UTF-8: it becomes U+00E4, never a sign-extended 0xFFE4.
    EXPECT_EQ(sys::Widen("\xe4"), L"\u00e4");
    EXPECT_EQ(sys::Widen("a\xe4z"), L"a\u00e4z");
    // Truncated and overlong sequences fall back byte by byte.
    EXPECT_EQ(sys::Widen("\xe2\x82"), std::wstring({0xE2, 0x82}));
    EXPECT_EQ(sys::Widen("\xc0\xaf"), std::wstring({0xC0, 0xAF}));
}

TEST(Text, NarrowRoundTrips) {
    // Each valid input, the empty one included, narrows back to its exact bytes.
    for (const char* s : {"", "plain", "Gr\xc3\xbc\xc3\x9f" "e", "\xe2\x82\xac 5", "\xf0\x9f\x98\x80"})
        EXPECT_EQ(sys::Narrow(sys::Widen(s)), s);
}

TEST(Text, Utf16SkipsBomOnlyWherePresentAndCombinesSurrogates) {
    const std::string withBom("\xff\xfe" "a\0" "\xe4\0", 6);
    const std::string noBom("a\0" "\xe4\0", 4);
    EXPECT_EQ(sys::DecodeUtf16LE(withBom), L"a\u00e4");
    EXPECT_EQ(sys::DecodeUtf16LE(noBom), L"a\u00e4");
    const std::string pair("\x3d\xd8\x00\xde", 4);  // U+1F600
    EXPECT_EQ(sys::DecodeUtf16LE(pair), std::wstring(1, static_cast<wchar_t>(0x1F600)));
    // A high surrogate without its partner becomes U+FFFD, and the unit after it is kept.
    const std::string lone("\x3d\xd8" "b\0", 4);
    EXPECT_EQ(sys::DecodeUtf16LE(lone), L"\ufffdb");
}
