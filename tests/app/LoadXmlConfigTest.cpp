/*
 * Checks renderer::LoadXmlConfig, which reads window settings from an XML file whose root is named
 * config into a msgr::MsgCreateWindow. Load writes the content as config.xml into a scratch
 * directory and returns the filled message. Failure cases compare the NyException text and its
 * _Where. The tests fix which elements are required, how their text turns into an int, how
 * fullscreen maps to a display mode, and the order in which missing elements are reported.
 */
#include <gtest/gtest.h>

#include "app/AppTestUtil.h"
#include "app/LoadXmlConfig.h"
#include "core/NyException.h"
#include "core/messages/WindowMessages.h"

namespace {

// Puts a declaration and a comment before the config root, so every case also shows that these
// leading nodes don't hide the main node.
std::string Config(const std::string& pBody) {
    return "<?xml version=\"1.0\"?>\n<!-- settings -->\n<config>\n" + pBody + "</config>\n";
}

// Holds the five elements that must be present. Cases append their own element after these, and
// since the last occurrence of an element is the one read, the appended value is the one under
// test.
const std::string kComplete =
    "<width>800</width><height>600</height><multisamples>0</multisamples><vsync>1</vsync>"
    "<fullscreen>0</fullscreen>";

// Loads pContent through a file; the message starts as start-up prepares it.
msgr::MsgCreateWindow Load(const std::string& pContent) {
    apptest::ScratchDir dir(true);
    apptest::WriteFile("config.xml", pContent);
    msgr::MsgCreateWindow m;
    // posx and posy are optional, so they are preset to 0; ReadsEveryField expects them to stay 0
    // when the file has neither.
    m._PosX = 0;
    m._PosY = 0;
    renderer::LoadXmlConfig("config.xml", &m);
    return m;
}

struct FailCase {
    const char* name;
    std::string content;
    std::string message;
};

std::string FailName(const testing::TestParamInfo<FailCase>& pInfo) {
    return pInfo.param.name;
}

class LoadXmlConfigFailure : public testing::TestWithParam<FailCase> {};

}  // namespace

TEST(LoadXmlConfig, ReadsEveryField) {
    msgr::MsgCreateWindow m = Load(Config(kComplete + "<title>ignored</title>"));
    EXPECT_EQ(m._Width, 800);
    EXPECT_EQ(m._Height, 600);
    EXPECT_EQ(m._Multisamples, 0);
    EXPECT_TRUE(m._VSync);
    EXPECT_EQ(m._DisplayMode, 0);
    EXPECT_EQ(m._PosX, 0);
    EXPECT_EQ(m._PosY, 0);

    // Order in the file doesn't matter: "+7" reads as 7, "-20" as -20, fullscreen 1 gives display
    // mode 2, and of the two widths 1024 is kept.
    m = Load(Config("<posy>+7</posy><fullscreen>1</fullscreen><vsync>0</vsync><multisamples>4</multisamples>"
                    "<height>480</height><width>640</width><posx>-20</posx><width>1024</width>"));
    EXPECT_EQ(m._Width, 1024);  // the last occurrence wins
    EXPECT_EQ(m._Height, 480);
    EXPECT_EQ(m._Multisamples, 4);
    EXPECT_FALSE(m._VSync);
    EXPECT_EQ(m._DisplayMode, 2);
    EXPECT_EQ(m._PosX, -20);
    EXPECT_EQ(m._PosY, 7);

    // A comment before the number is skipped.
    m = Load(Config("<width><!-- px -->320</width><height>200</height><multisamples>0</multisamples>"
                    "<vsync>5</vsync><fullscreen>0</fullscreen>"));
    // A vsync of 5 also reads as true.
    EXPECT_EQ(m._Width, 320);
    EXPECT_TRUE(m._VSync);
}

TEST(LoadXmlConfig, FullscreenValueToDisplayMode) {
    // Of these values, only 0 gives mode 0 and only 1 gives mode 2; 2, 3 and -1 all give mode 1.
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"1", 2}, {"2", 1}, {"3", 1}, {"-1", 1}};
    for (const auto& c : cases) {
        msgr::MsgCreateWindow m = Load(Config(
            "<width>8</width><height>8</height><multisamples>0</multisamples><vsync>0</vsync><fullscreen>" +
            std::string(c.first) + "</fullscreen>"));
        EXPECT_EQ(m._DisplayMode, c.second) << "fullscreen " << c.first;
    }
}

// Whatever the cause, each NyException names renderer::LoadXmlConfig as its place.
TEST_P(LoadXmlConfigFailure, Message) {
    const FailCase& c = GetParam();
    try {
        Load(c.content);
        FAIL() << "no exception";
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, c.message);
        EXPECT_EQ(e._Where, "renderer::LoadXmlConfig");
    }
}

// The root name is case-sensitive. EmptyWidth fails even though a valid width follows, so every
// occurrence is checked. BadValueBeforeMissing shows that a bad value is reported before a missing
// element. The Missing cases fix the order width, height, then fullscreen before vsync. Width and
// height must lie in 1 to 16384, and 4294967296 (2^32) is too large for an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadXmlConfigFailure,
    testing::Values(
        FailCase{"NoMainNode", "<Config><width>1</width></Config>", "Couldn't find main node 'config' in 'config.xml'"},
        FailCase{"EmptyWidth", Config("<width></width>" + kComplete), "'width' doesn't contain any text"},
        FailCase{"BlankWidth", Config("<width>  </width>" + kComplete), "'width' doesn't contain any text"},
        FailCase{"EmptyPosy", Config(kComplete + "<posy/>"), "'posy' doesn't contain any text"},
        FailCase{"BlanksAroundNumber", Config(kComplete + "<width> 800 </width>"),
                 "Error converting 'width' into an integer"},
        FailCase{"NotANumber", Config(kComplete + "<vsync>yes</vsync>"), "Error converting 'vsync' into an integer"},
        FailCase{"Fraction", Config(kComplete + "<posx>1.5</posx>"), "Error converting 'posx' into an integer"},
        FailCase{"BeyondInt", Config(kComplete + "<multisamples>4294967296</multisamples>"),
                 "Error converting 'multisamples' into an integer"},
        FailCase{"BadValueBeforeMissing", Config("<height>x</height>"), "Error converting 'height' into an integer"},
        FailCase{"MissingWidthAndMultisamples",
                 Config("<height>1</height><vsync>1</vsync><fullscreen>0</fullscreen>"),
                 "Couldn't find 'width' in config"},
        FailCase{"MissingHeight", Config("<width>1</width>"), "Couldn't find 'height' in config"},
        FailCase{"MissingFullscreenBeforeVsync",
                 Config("<width>1</width><height>1</height><multisamples>0</multisamples>"),
                 "Couldn't find 'fullscreen' in config"},
        FailCase{"MissingVsync",
                 Config("<width>1</width><height>1</height><multisamples>0</multisamples><fullscreen>0</fullscreen>"),
                 "Couldn't find 'vsync' in config"},
        FailCase{"MissingMultisamples",
                 Config("<width>1</width><height>1</height><vsync>0</vsync><fullscreen>0</fullscreen>"),
                 "Couldn't find 'multisamples' in config"},
        FailCase{"ZeroWidth", Config(kComplete + "<width>0</width>"),
                 "The value of 'width' in config must lie between 1 and 16384, not 0"},
        FailCase{"NegativeHeight", Config(kComplete + "<height>-600</height>"),
                 "The value of 'height' in config must lie between 1 and 16384, not -600"},
        FailCase{"HugeWidth", Config(kComplete + "<width>100000</width>"),
                 "The value of 'width' in config must lie between 1 and 16384, not 100000"}),
    FailName);

// A missing file is reported with its full path.
TEST(LoadXmlConfig, FileProblems) {
    apptest::ScratchDir dir;
    const std::string missing = dir.File("config.xml");
    msgr::MsgCreateWindow m;
    try {
        renderer::LoadXmlConfig(missing.c_str(), &m);
        FAIL() << "no exception";
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, "Couldn't open file '" + missing + "'");
        EXPECT_EQ(e._Where, "renderer::LoadXmlConfig");
    }

    // Not well-formed: the parser's own description.
    apptest::WriteFile(missing, "<config><width>800</config>");
    // A document that isn't well-formed only has to give a non-empty text without "Couldn't", so
    // the text is none of the loader's own messages.
    try {
        renderer::LoadXmlConfig(missing.c_str(), &m);
        FAIL() << "no exception";
    } catch (const NyException& e) {
        EXPECT_FALSE(e._Message.empty());
        EXPECT_EQ(e._Message.find("Couldn't"), std::string::npos) << e._Message;
        EXPECT_EQ(e._Where, "renderer::LoadXmlConfig");
    }
}
