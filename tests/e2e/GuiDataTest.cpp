// The GUI's data files as the real executable reads them at start-up ("GuiInit"): the shipped
// style file, atlas and shaders load; a broken style file ends the start with its error box.
#include <gtest/gtest.h>

#include <string>

#include "e2e/EngineRun.h"

using e2e::RunEngine;
using e2e::RunOptions;

namespace {

// Checks start-up of the real engine against GUI data: with the shipped data a script that quits
// at once must end with exit code 0 and no error box on standard error. Then each broken
// gfx/GuiStyles.xml must stop the start with exit code 1, its exact error text on standard error
// and no trace of the script's Init in the log.
bool Contains(const std::string& pText, const std::string& pPart) { return pText.find(pPart) != std::string::npos; }

// Concatenates pCount copies of pPart, giving an empty string for zero or less; it builds the
// 100,000 nested, never-closed elements below.
std::string Repeat(const std::string& pPart, int pCount) {
    std::string out;
    for (int i = 0; i < pCount; ++i)
        out += pPart;
    return out;
}

// A script that ends the run from Init, so the test covers start-up alone.
const char* const QuitAtOnce = "function Init() sys.Quit() end\nfunction DeInit() end\n";

TEST(GuiData, TheShippedFilesLoadAtStartUp) {
    RunOptions o;
    o.mainLua = QuitAtOnce;
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(0, r.exitCode) << r.stderrText;
    // Every error box the broken cases expect begins with "Exception caught!", so its absence
    // shows the shipped files loaded.
    EXPECT_FALSE(Contains(r.stderrText, "Exception caught!")) << r.stderrText;
}

TEST(GuiData, ABrokenStyleFileEndsTheStartWithItsError) {
    struct Case {
        const char* name;
        std::string file;
        std::string box;
    } cases[] = {
        {"UnknownElement", "<?xml version=\"1.0\"?>\n<Styles><Knob/></Styles>\n",
         "Exception caught!: Unbekanntes Element 'Knob' innerhalb des Styles-Tag Datei 'gfx/GuiStyles.xml'\n"
         "in: renderer::Gui::LoadStyles\n"},
        {"NoDeclaration", "<Styles/>\n",
         "Exception caught!: Ungültige Style Datei\n Styles-Tag nicht am Begin der Datei gefunden\n"
         "in: renderer::Gui::LoadStyles\n"},
        {"MissingFont",
         "<?xml version=\"1.0\"?>\n<Styles><ButtonStyle><Caption><Font name=\"Nope\"/></Caption></ButtonStyle></Styles>\n",
         "Exception caught!: There is no font 'Nope'\nin: renderer::Font::GetFont\n"},
        // Element names may start with byte 0x7F: 100,000 levels overflowed the parser's stack.
        {"NestedNamesFrom0x7F", "<?xml version=\"1.0\"?>\n<Styles>" + Repeat("<\x7F>", 100000),
         "Exception caught!: The XML file 'gfx/GuiStyles.xml' is nested deeper than 256 levels\n"
         "in: renderer::Gui::LoadStyles\n"},
        {"WidthBeyondAnyTexture",
         "<?xml version=\"1.0\"?>\n<Styles><RectStyle><Left x=\"0\" y=\"0\" width=\"2147483647\" height=\"1\"/>"
         "</RectStyle></Styles>\n",
         "Exception caught!: width-Attribut innerhalb eines Left-Tags ist zu groß für jede Textur, erlaubt sind "
         "-65536 bis 65536: 2147483647\nin: renderer::Gui::XmlLoadRect\n"},
    };
    // Each case is a run of its own in a fresh directory, where o.files writes over the copied
    // style file; SCOPED_TRACE names the case in any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions o;
        o.mainLua = "function Init() sys.DebugOutput('Init ran') end\n";
        o.files = {{"gfx/GuiStyles.xml", c.file}};
        auto r = RunEngine(o);
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(1, r.exitCode);
        EXPECT_TRUE(Contains(r.stderrText, c.box)) << r.stderrText;
        // Init's output must be missing: the broken style file ends the start before the script's
        // Init runs.
        EXPECT_FALSE(Contains(r.log, "Init ran"));
    }
}

}  // namespace
