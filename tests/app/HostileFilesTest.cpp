// config.xml and language files that are no regular files, and a config.xml nested deeper
// than TinyXML's recursive parser can take: refused at once with a text naming the file.
#include <gtest/gtest.h>

#include <string>

#include "app/AppTestUtil.h"
#include "core/LanguageFile.h"
#include "app/LoadXmlConfig.h"
#include "core/NyException.h"
#include "core/messages/WindowMessages.h"
#include "support/HostileFiles.h"

namespace {

// Both loaders take C strings: a name with a NUL inside never reaches them whole.
bool Reachable(const test::HostilePath& pPath) { return std::string(pPath.what) != "nul"; }

TEST(HostileFiles, ConfigThatIsNoRegularFileIsRefused) {
    const test::TempDir dir;
    apptest::ScratchDir scratch;
    const std::string real = scratch.File("config.xml");
    apptest::WriteFile(real, "<config/>");
    for (const test::HostilePath& h : test::HostilePaths(dir, real)) {
        if (!Reachable(h))
            continue;
        SCOPED_TRACE(h.what);
        msgr::MsgCreateWindow m;
        try {
            renderer::LoadXmlConfig(h.path.c_str(), &m);
            ADD_FAILURE() << "accepted";
        } catch (const NyException& e) {
            EXPECT_EQ(e._Message, "'" + h.path + "' is not a regular file");
            EXPECT_EQ(e._Where, "renderer::LoadXmlConfig");
        }
    }
}

TEST(HostileFiles, ConfigNestedTooDeeplyIsRefusedBeforeParsing) {
    apptest::ScratchDir scratch;
    const std::string path = scratch.File("config.xml");
    // 0.6 MB of nesting overflowed the parser's stack: plain elements, elements whose name
    // starts with byte 0x7F, and elements between "<?" nodes that end at their first '>'.
    msgr::MsgCreateWindow m;
    for (const std::string part : {"<a>", "<\x7F>", "<?p ><a>?>"}) {
        SCOPED_TRACE(part);
        std::string deep = "<config><width>800</width>";
        while (deep.size() < 600000)
            deep += part;
        apptest::WriteFile(path, deep);
        try {
            renderer::LoadXmlConfig(path.c_str(), &m);
            ADD_FAILURE() << "accepted";
        } catch (const NyException& e) {
            EXPECT_EQ(e._Message, "The XML file '" + path + "' is nested deeper than 256 levels");
            EXPECT_EQ(e._Where, "renderer::LoadXmlConfig");
        }
    }
    // Nesting that a real file could have is read as before.
    apptest::WriteFile(path, "<config>\r\n<width>800</width><height>600</height><multisamples>0</multisamples>"
                             "<vsync>1</vsync><fullscreen>0</fullscreen><x><y><z/></y></x></config>\r\n");
    renderer::LoadXmlConfig(path.c_str(), &m);
    EXPECT_EQ(m._Width, 800);
}

TEST(HostileFiles, LanguageFileThatIsNoRegularFileIsRefused) {
    const test::TempDir dir;
    apptest::ScratchDir scratch;
    const std::string real = scratch.File("de.txt");
    apptest::WriteFile(real, apptest::Utf16LE(L"A=1\n"));
    for (const test::HostilePath& h : test::HostilePaths(dir, real)) {
        if (!Reachable(h))
            continue;
        SCOPED_TRACE(h.what);
        sys::LanguageFile lang;
        try {
            lang.LoadFile(h.path.c_str());
            ADD_FAILURE() << "accepted";
        } catch (const NyException& e) {
            EXPECT_EQ(e._Message, "'" + h.path + "' is not a regular file");
            EXPECT_EQ(e._Where, "sys::LanguageFile::LoadFile");
        }
        EXPECT_TRUE(lang._Texts.empty());
    }
}

}  // namespace
