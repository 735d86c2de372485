// Opening the files the engine reads: regular files only, NUL bytes in names refused, sizes
// checked before reading; and the nesting scan that runs before an XML parser.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/NyException.h"
#include "core/RegularFile.h"
#include "core/XmlFile.h"
#include "support/HostileFiles.h"
#include "support/ImageFiles.h"

namespace {

// Wraps pInner in pDepth nested <a> elements; Nested(2, "x") is "<a><a>x</a></a>", depth 2.
std::string Nested(int pDepth, const std::string& pInner = "") {
    std::string text;
    for (int i = 0; i < pDepth; ++i)
        text += "<a>";
    text += pInner;
    for (int i = 0; i < pDepth; ++i)
        text += "</a>";
    return text;
}

// Returns a NyException as "message | where", or a marker if nothing was thrown; other exception
// types pass through.
std::string Thrown(const std::function<void()>& pCall) {
    try {
        pCall();
    } catch (const NyException& e) {
        return e._Message + " | " + e._Where;
    }
    return "(nothing thrown)";
}

}  // namespace

TEST(RegularFile, ReadsARegularFileWhole) {
    test::TempDir dir;
    const std::string path = dir.Path("a.txt");
    // The NUL in the middle must not end the read: all 4 bytes come back, and a limit equal to the
    // size is accepted.
    test::WriteBytes(path, {'h', 'i', 0, '!'});
    sys::RegularFile file;
    ASSERT_EQ(file.Open(path, 4), sys::FileError::None);
    EXPECT_EQ(file.Size(), 4u);
    std::string bytes;
    ASSERT_EQ(file.ReadAll(&bytes), sys::FileError::None);
    EXPECT_EQ(bytes, std::string("hi\0!", 4));
    // ReadRegularFile returns the bytes directly and throws instead of returning a FileError.
    EXPECT_EQ(sys::ReadRegularFile(path, 100, "here", "gone"), std::string("hi\0!", 4));
}

TEST(RegularFile, RefusesWhatIsNoRegularFileAtOnce) {
    test::TempDir dir;
    const std::string real = dir.Path("real.txt");
    test::WriteBytes(real, {'x'});
    // Only the case named "nul" is refused for its name; every other path fails as not regular,
    // with no handle left open.
    for (const test::HostilePath& h : test::HostilePaths(dir, real)) {
        SCOPED_TRACE(h.what);
        const sys::FileError expected =
            std::string(h.what) == "nul" ? sys::FileError::NulInName : sys::FileError::NotRegular;
        sys::RegularFile file;
        EXPECT_EQ(file.Open(h.path, 1 << 20), expected);
        EXPECT_EQ(file.Handle(), nullptr);
        EXPECT_EQ(sys::CheckRegularFile(h.path, 1 << 20), expected);
        // The thrown text carries the case's refusal wording and the caller's location.
        const std::string text = Thrown([&] { sys::ReadRegularFile(h.path, 1 << 20, "here", "gone"); });
        EXPECT_NE(text.find(h.refusal), std::string::npos) << text;
        EXPECT_NE(text.find(" | here"), std::string::npos) << text;
    }
    // The NUL is shown, not cut: the text names the whole name.
    EXPECT_EQ(sys::FileErrorText(sys::FileError::NulInName, std::string("a\0b", 3), 0),
              "The file name 'a\\0b' contains a NUL byte");
}

TEST(RegularFile, MissingFileGivesTheReadersOwnTextAndSizesAreChecked) {
    test::TempDir dir;
    // A missing file throws the caller's own text.
    EXPECT_EQ(Thrown([&] { sys::ReadRegularFile(dir.Path("none"), 10, "here", "Couldn't open 'none'"); }),
              "Couldn't open 'none' | here");
    const std::string path = dir.Path("big");
    test::WriteBytes(path, std::vector<uint8_t>(11, 'x'));
    // 11 bytes against a limit of 10 is TooLarge while a limit of 11 passes, so the limit is
    // inclusive.
    EXPECT_EQ(sys::CheckRegularFile(path, 10), sys::FileError::TooLarge);
    EXPECT_EQ(Thrown([&] { sys::ReadRegularFile(path, 10, "here", "gone"); }),
              "The file '" + path + "' is larger than 10 bytes | here");
    EXPECT_EQ(sys::CheckRegularFile(path, 11), sys::FileError::None);
}

TEST(XmlNesting, CountsElementsOnly) {
    struct Case {
        const char* text;
        int depth;
    } cases[] = {
        {"", 0},
        {"<a/>", 0},
        {"<a></a><b></b>", 1},
        {"<a><b><c/></b></a>", 2},
        {"<?xml version=\"1.0\"?><a><b x='>' y=\"/>\"><c></c></b></a>", 3},
        {"<a><!-- <b><c><d> --></a>", 1},
        {"<a><![CDATA[<b><c><d>]]></a>", 1},
        {"<!DOCTYPE a><a>if a < b then end</a>", 1},
        {"<a><b><c>", 3},  // never closed: open to the end
    };
    // Depth counts start tags open at once, with self-closing ones excluded: "<a><b><c/></b></a>"
    // is 2. Quoted attribute values, comments, CDATA, declarations and a '<' in text add nothing.
    for (const Case& c : cases)
        EXPECT_EQ(sys::XmlNestingDepth(c.text), c.depth) << c.text;
    // Exactly MaxXmlDepth levels is still counted in full.
    EXPECT_EQ(sys::XmlNestingDepth(Nested(sys::MaxXmlDepth)), sys::MaxXmlDepth);
    // The scan stops once past the limit.
    EXPECT_EQ(sys::XmlNestingDepth(Nested(100000), 10), 11);
}

TEST(XmlNesting, DeepFilesAreRefusedBeforeParsingAndLineEndsNormalised) {
    test::TempDir dir;
    const std::string deep = dir.Path("deep.xml");
    const std::string text = Nested(60000);
    test::WriteBytes(deep, std::vector<uint8_t>(text.begin(), text.end()));
    // 60000 levels is past the limit, which the text gives as 256, so reading throws.
    EXPECT_EQ(Thrown([&] { sys::ReadXmlFile(deep, 1 << 20, "here", "gone"); }),
              "The XML file '" + deep + "' is nested deeper than 256 levels | here");

    const std::string fine = dir.Path("fine.xml");
    const std::string ok = Nested(sys::MaxXmlDepth, "x\r\ny\rz");
    test::WriteBytes(fine, std::vector<uint8_t>(ok.begin(), ok.end()));
    // CR LF and a lone CR both become LF, and the returned text ends in three NUL bytes.
    EXPECT_EQ(sys::ReadXmlFile(fine, 1 << 20, "here", "gone"), Nested(sys::MaxXmlDepth, "x\ny\nz") + std::string(3, '\0'));
}
