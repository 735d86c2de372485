/*
 * Checks that sys::LanguageFile::LoadFile reads UTF-16LE name=value lines into _Texts, and that
 * GetString and GetAllChars answer from that map. Each test writes its content into a scratch
 * directory through apptest::Utf16LE, loads it with a fresh LanguageFile and compares the whole
 * _Texts map, so any entry added or dropped makes the test fail. Table cases cover line ends,
 * escapes and odd names. The failure test checks both the exception text and the entries kept
 * before the bad line, and a timed case gathers the characters of two values of about 900000
 * characters each.
 */
#include <gtest/gtest.h>

#include "core/LanguageFile.h"
#include "app/AppTestUtil.h"
#include "core/NyException.h"
#include "support/TimeLimit.h"

namespace {

// One table row: name becomes the test name through CaseName, content is encoded with a byte order
// mark only if bom is set, and expected is the exact map that _Texts must equal.
struct LoadCase {
    const char* name;
    std::wstring content;
    bool bom;
    std::map<std::string, std::wstring> expected;
};

std::string CaseName(const testing::TestParamInfo<LoadCase>& pInfo) {
    return pInfo.param.name;
}

class LanguageFileLoad : public testing::TestWithParam<LoadCase> {};

}  // namespace

TEST_P(LanguageFileLoad, Entries) {
    const LoadCase& c = GetParam();
    apptest::ScratchDir dir;
    const std::string path = dir.File("lang.txt");
    apptest::WriteFile(path, apptest::Utf16LE(c.content, c.bom));
    sys::LanguageFile lang;
    lang.LoadFile(path.c_str());
    EXPECT_EQ(lang._Texts, c.expected);
}

// Traced from the rows: CR LF and a lone final CR both end a line, and only the first '=' splits,
// so " a = b=c " gives the name " a " and the value " b=c ". A backslash escapes only n, so x\\ny
// reads as x, one backslash and a line feed. An empty file gives an empty map.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFileLoad,
    testing::Values(
        LoadCase{"CrLfLines", L"Title=Hallo Welt\r\nExit=Beenden\r\n", true,
                 {{"Title", L"Hallo Welt"}, {"Exit", L"Beenden"}}},
        // Without a byte order mark nothing is lost.
        LoadCase{"NoByteOrderMark", L"Title=Hallo\n", false, {{"Title", L"Hallo"}}},
        // The last line counts without its line end.
        LoadCase{"LastLineWithoutLineEnd", L"A=1\nB=2", true, {{"A", L"1"}, {"B", L"2"}}},
        LoadCase{"LastLineCrWithoutLineFeed", L"A=1\r", true, {{"A", L"1"}}},
        LoadCase{"Escapes", L"A=x\\ny\nB=x\\\\ny\nC=\\n\\n\n", true,
                 {{"A", L"x\ny"}, {"B", L"x\\\ny"}, {"C", L"\n\n"}}},
        LoadCase{"EmptyNameFurtherEqualsAndBlanks", L"=text\n a = b=c \n", true,
                 {{"", L"text"}, {" a ", L" b=c "}}},
        LoadCase{"NonAsciiTextAndSurrogatePair", L"A=Men\u00fc \U0001F600\n", true, {{"A", L"Men\u00fc \U0001F600"}}},
        LoadCase{"Unit127InName", L"a\x7f=x\n", true, {{"a\x7f", L"x"}}},
        LoadCase{"EmptyFile", L"", true, {}}),
    CaseName);

TEST(LanguageFile, FailuresNameFileAndLine) {
    apptest::ScratchDir dir;
    const std::string path = dir.File("bad.txt");
    struct Case {
        std::wstring content;
        std::string message;
        std::map<std::string, std::wstring> kept;
    } cases[] = {
        {L"A=1\r\n\r\nB=2\r\n", "Couldn't find '=' in file << '" + path + "' line 2", {{"A", L"1"}}},
        {L"A=1\nB=2\nnoequals", "Couldn't find '=' in file << '" + path + "' line 3", {{"A", L"1"}, {"B", L"2"}}},
        {L"Men\u00fc=x\n", "Non ascii-char in string name. File: << '" + path + "' line 1", {}},
        {L"Title=a\nTitle=b\nX=c\n", "The string name 'Title' is already in use. File: '" + path + "' line 2",
         {{"Title", L"a"}}},
    };
    for (const Case& c : cases) {
        apptest::WriteFile(path, apptest::Utf16LE(c.content));
        sys::LanguageFile lang;
        try {
            lang.LoadFile(path.c_str());
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const NyException& e) {
            EXPECT_EQ(e._Message, c.message);
            EXPECT_EQ(e._Where, "sys::LanguageFile::LoadFile");
        }
        EXPECT_EQ(lang._Texts, c.kept) << c.message;
    }

    // A file that can't be opened has its own message; only the text is checked here.
    sys::LanguageFile lang;
    const std::string missing = dir.File("missing.txt");
    try {
        lang.LoadFile(missing.c_str());
        ADD_FAILURE() << "no exception for a missing file";
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, "Couldn't open language file '" + missing + "'");
    }
}

// The UTF-16LE text is followed by one extra byte that makes no whole 16-bit unit; it raises no
// error and adds nothing.
TEST(LanguageFile, OddLastByteIsIgnored) {
    apptest::ScratchDir dir;
    const std::string path = dir.File("odd.txt");
    apptest::WriteFile(path, apptest::Utf16LE(L"A=1\n") + "x");
    sys::LanguageFile lang;
    lang.LoadFile(path.c_str());
    EXPECT_EQ(lang._Texts, (std::map<std::string, std::wstring>{{"A", L"1"}}));
}

// The map iterates in key order, a=ca then b=ab, so GetAllChars yields c and a from "ca", then
// only b from "ab": "cab", each character once, in order of first appearance.
TEST(LanguageFile, GetStringAndGetAllChars) {
    apptest::ScratchDir dir;
    const std::string path = dir.File("lang.txt");
    apptest::WriteFile(path, apptest::Utf16LE(L"b=ab\na=ca\n"));
    sys::LanguageFile lang;
    lang.LoadFile(path.c_str());
    EXPECT_EQ(lang.GetString("a"), L"ca");
    // A missing name comes back as its own text, UTF-8 decoded.
    EXPECT_EQ(lang.GetString("Men\xc3\xbc"), L"Men\u00fc");
    EXPECT_EQ(lang.GetString(""), L"");
    EXPECT_EQ(lang.GetAllChars(), L"cab");
}

// A file may use hundreds of thousands of different characters: gathering them stays linear.
TEST(LanguageFile, AllCharsOfAHugeSetInSeconds) {
    apptest::ScratchDir dir;
    const std::string path = dir.File("many.txt");
    std::wstring text;
    // Counting up from 0x100 and skipping 0xD800 to 0xDFFF gives distinct characters that are all
    // valid code points. Both values hold the same text, so each character is seen twice, and
    // after duplicates are dropped the result must equal text.
    for (wchar_t c = 0x100; text.size() < 900000; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            text.push_back(c);
    apptest::WriteFile(path, apptest::Utf16LE(L"a=" + text + L"\nb=" + text));
    sys::LanguageFile lang;
    lang.LoadFile(path.c_str());
    // The comparison runs inside FinishesWithin with the limit test::TextSeconds, so gathering
    // about 1.8 million characters must stay within that time.
    EXPECT_TRUE(test::FinishesWithin(test::TextSeconds, [&] { EXPECT_TRUE(lang.GetAllChars() == text); }));
}
