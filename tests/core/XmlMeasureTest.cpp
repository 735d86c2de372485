// The scan that runs before TinyXML: its nesting and attribute counts against what TinyXML
// itself builds from the same bytes, and the text that ReadXmlFile hands the parser.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/NyException.h"
#include "core/XmlFile.h"
#include "support/HostileFiles.h"
#include "support/ImageFiles.h"
#include "support/TinyXmlExtent.h"

namespace {

void ExpectBound(const std::string& pText) {
    const sys::XmlExtent measured = sys::MeasureXml(pText, 1 << 20, 1 << 20);
    for (bool condense : {true, false}) {
        const sys::XmlExtent built = test::BuiltExtent(pText, condense);
        EXPECT_GE(measured.depth, built.depth) << pText;
        EXPECT_GE(measured.attributes, built.attributes) << pText;
    }
}

std::string Repeat(const std::string& pPart, int pCount) {
    std::string out;
    for (int i = 0; i < pCount; ++i)
        out += pPart;
    return out;
}

std::string Thrown(const std::function<void()>& pCall) {
    try {
        pCall();
    } catch (const NyException& e) {
        return e._Message;
    }
    return "(nothing thrown)";
}

const std::string Bom = "\xEF\xBB\xBF";

// Files as real ones are written are counted exactly, the engine's own among them.
TEST(XmlMeasure, OrdinaryFilesAreCountedExactly) {
    struct Case {
        std::string text;
        int depth, attributes;
    } cases[] = {
        {"<a x='1' y=\"2\"><b z='a=b'/></a>", 1, 2},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><b>Grüße &amp; &#x41; &#66;</b></a>", 2, 0},
        {Bom + "<a><!-- <b><c> --><![CDATA[<b>]]><!DOCTYPE b><?p x?>ä</a>", 1, 0},
        {"<a><b c=\">\" d='/>'>if a < b then end</b></a>", 2, 2},
        {"<\xC3\xA4\xC3\xB6><_x/></\xC3\xA4\xC3\xB6>", 1, 0},
        {"<a><b><c>", 3, 0},  // never closed: open to the end
        {"<a>x</a>y<b><c></c></b>", 1, 0},  // the parser stops at text after the root
    };
    for (const Case& c : cases) {
        const sys::XmlExtent measured = sys::MeasureXml(c.text);
        EXPECT_EQ(measured.depth, c.depth) << c.text;
        EXPECT_EQ(measured.attributes, c.attributes) << c.text;
        ExpectBound(c.text);
    }
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(NY_SOURCE_DIR "/data")) {
        if (entry.path().extension() != ".xml")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const sys::XmlExtent measured = sys::MeasureXml(text), built = test::BuiltExtent(text, false);
        EXPECT_EQ(measured.depth, built.depth) << entry.path();
        EXPECT_EQ(measured.attributes, built.attributes) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 10);
}

// Bytes that hide a start tag, or an end tag, from a scan that does not read as the parser
// reads: each shape repeated nests the parser deeper with every copy.
TEST(XmlMeasure, NestingHiddenFromANaiveScanIsCounted) {
    struct Case {
        const char* name;
        std::string prefix, part;
    } cases[] = {
        {"processing instruction ends at its first '>'", "", "<?p ><a>?>"},
        {"element name starting with 0x7F", "", "<\x7F>"},
        {"element name starting with 0xFF", "", "<\xFF x='1'>"},
        {"end tag inside a hex reference", "", "<a>&#x</a>x;"},
        {"end tag inside a decimal reference", "", "<a>&#</a>#;"},
        {"end tag inside a UTF-8 character", Bom, "<a>\xE0</a>"},
        {"quote inside a UTF-8 character", Bom, "<a x=\"\xE0\"</a>\">"},
        {"UTF-8 after a declaration", "<?xml version=\"1.0\"?>", "<a>\xF0</a>"},
        {"end tag in a declaration's quoted value", "<r>", "<?XML version=\"></r>\"?><r>"},
        {"end tag in a comment", "", "<a><!-- </a> -->"},
        {"end tag in CDATA", "", "<a><![CDATA[</a>]]>"},
        {"end tag in an unknown node", "", "<a><!x </a>"},
        {"end tag in a declaration inside an element", "", "<a><?xml standalone='</a>'?>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.prefix + Repeat(c.part, 300);
        ASSERT_GT(test::BuiltExtent(text, false).depth, sys::MaxXmlDepth);
        ExpectBound(text);
        EXPECT_GT(sys::XmlNestingDepth(text), sys::MaxXmlDepth);
    }
}

// Random texts from the pieces that matter to the parser.
TEST(XmlMeasure, BoundsTinyXmlOnRandomTexts) {
    const char* const pieces[] = {
        "<", ">", "</", "/>", "<a>", "</a>", "<a ", "<_b", "<\x7F", "\"", "'", "=", " ", "\n", "&#x", "&#", ";",
        "x", "#", "1", "&amp;", "&lt;", "<!--", "-->", "<![CDATA[", "]]>", "<?xml", "<?XmL", "<?", "?>", "<!",
        "version=", "encoding=", "standalone", "\"UTF-8\"", "'latin1'", "\xEF\xBB\xBF", "\xEF\xBF\xBE", "\xC3",
        "\xE0", "\xF0", "\xEF", "\xFF", "a=''", "b=\"\"",
    };
    const size_t count = sizeof(pieces) / sizeof(pieces[0]);
    uint64_t state = 12345;
    auto next = [&](uint64_t pBelow) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return (state >> 33) % pBelow;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text = next(4) == 0 ? Bom : "";
        const uint64_t length = 1 + next(60);
        for (uint64_t i = 0; i < length; ++i)
            text += pieces[next(count)];
        ExpectBound(text);
        if (HasFailure())
            break;
    }
}

TEST(XmlMeasure, AttributesAreCountedPerElementEvenInATagThatNeverEnds) {
    auto attributes = [](int pCount) {
        std::string out;
        for (int i = 0; i < pCount; ++i)
            out += " a" + std::to_string(i) + "='='";
        return out;
    };
    EXPECT_EQ(sys::MeasureXml("<r" + attributes(256) + "><e" + attributes(3) + "/></r>").attributes, 256);
    EXPECT_EQ(sys::MeasureXml("<r>" + Repeat("<e" + attributes(200) + "/>", 50) + "</r>").attributes, 200);
    EXPECT_EQ(sys::MeasureXml("<r" + attributes(257) + "/>").attributes, 257);
    EXPECT_EQ(sys::MeasureXml("<r" + attributes(1000)).attributes, 1000);
    ExpectBound("<r" + attributes(300));
}

// What ReadXmlFile gives the parser: the text to its first NUL, line ends as the parser makes
// them, NUL bytes after it; and the file is measured in that form.
TEST(XmlFile, TheParserGetsTheTextThatWasMeasured) {
    test::TempDir dir;
    const std::string path = dir.Path("f.xml");
    auto read = [&](const std::string& pBytes) {
        test::WriteBytes(path, std::vector<uint8_t>(pBytes.begin(), pBytes.end()));
        return sys::ReadXmlFile(path, 1 << 24, "here", "gone");
    };
    // A file that ends inside a UTF-8 character: the parser's step lands on NUL bytes of the
    // text, not behind it.
    const std::string cut = read(Bom + "<a>\xF0");
    EXPECT_EQ(cut, Bom + "<a>\xF0" + std::string(3, '\0'));
    TiXmlDocument document;
    document.Parse(cut.c_str());
    EXPECT_STREQ(document.ErrorDesc(), "Error reading Element value.");

    // The parser's position count walks back to a NUL behind the text for every node after it,
    // as long as a lead byte lets the parser step over the NUL: 20 s for this file of 280 KB.
    const std::string beyond = Bom + "<a>" + std::string(200000, 'x') + "\xEF" + std::string(1, '\0') + "ab<b>" +
                               Repeat("<c/>", 20000) + "</b></a>";
    const auto start = std::chrono::steady_clock::now();
    TiXmlDocument second;
    second.Parse(read(beyond).c_str());
    EXPECT_STREQ(second.ErrorDesc(), "Error reading Element value.");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // A "\r" taken out of "\r\n" moves the UTF-8 steps after it: "\xE0\n<" hides the '<'.
    EXPECT_EQ(Thrown([&] { read(Bom + Repeat("<a>\xE0\r\n</a>", 300)); }),
              "The XML file '" + path + "' is nested deeper than 256 levels");
    EXPECT_EQ(read("<a>\r\n\xC3\xA4</a>"), "<a>\n\xC3\xA4</a>" + std::string(3, '\0'));

    std::string many = "<shader";
    for (int i = 0; i <= sys::MaxXmlAttributes; ++i)
        many += " a" + std::to_string(i) + "=''";
    EXPECT_EQ(Thrown([&] { read(many + "/>"); }),
              "The XML file '" + path + "' has an element with more than 256 attributes");
}

}  // namespace
