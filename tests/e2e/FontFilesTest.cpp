// A small generated font as the default font "gfx/arial.ttf", and a language file whose
// characters the script adds to every font at run time: glyphs thinner than a pixel that
// FreeType still renders tall, or that would pack into rows far past the texture, are refused
// before they cost memory; ordinary glyphs of the same font are added.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/EngineRun.h"
#include "support/TrueTypeFiles.h"

namespace {

// At 16 units per em, a unit is 0.75 pixels of the default font (size 12): a glyph one unit
// wide is thinner than a pixel, and one from -32767 to 32767 is 49,152 pixels tall.
const int Em = 16;
// Characters of the language file: from here on, after every character of the default set.
const uint32_t First = 0x2200;

struct FontCase {
    const char* name;
    std::vector<test::TrueTypeGlyph> glyphs;  // from glyph 1: glyph 0, the default set's, is blank
    std::vector<test::TrueTypeRange> ranges;
    int chars;            // First, First + 1, ... in the language file
    const char* outcome;  // what the load gives
};

// Resets the peak resident size, loads the language file and logs how far the peak grew and
// what the load gave.
const char* const LoadLua = R"lua(
local function kb(key)
  for line in io.lines("/proc/self/status") do
    local value = line:match("^" .. key .. ":%s*(%d+)")
    if value then return tonumber(value) end
  end
end
function Init()
  local reset = io.open("/proc/self/clear_refs", "w") reset:write("5") reset:close()
  local before = kb("VmRSS")
  local ok, err = pcall(gui.LoadLanguageFile, "lang.txt")
  sys.DebugOutput("grew " .. (kb("VmHWM") - before) .. " kB, loaded: " .. tostring(ok) .. " " .. tostring(err))
  sys.Quit()
end
function DeInit() end
)lua";

std::string LanguageFile(int pChars) {
    std::string bytes("\xff\xfe" "T\0=\0", 6);
    for (int i = 0; i < pChars; ++i) {
        const uint32_t c = First + static_cast<uint32_t>(i);
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes + std::string("\n\0", 2);
}

class FontFiles : public ::testing::TestWithParam<FontCase> {};

}  // namespace

TEST_P(FontFiles, LanguageFileCharacters) {
    const FontCase& c = GetParam();
    test::TrueTypeFont font;
    font.unitsPerEm = Em;
    font.glyphs = {test::TrueTypeGlyph()};
    font.glyphs.insert(font.glyphs.end(), c.glyphs.begin(), c.glyphs.end());
    font.ranges = c.ranges;
    const std::vector<uint8_t> bytes = test::TrueTypeBytes(font);

    e2e::RunOptions o;
    o.mainLua = LoadLua;
    o.files = {{"gfx/arial.ttf", std::string(bytes.begin(), bytes.end())}, {"lang.txt", LanguageFile(c.chars)}};
    const e2e::RunResult r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(0, r.exitCode) << r.stderrText;
    EXPECT_EQ(std::string::npos, r.stderrText.find("runtime error")) << r.stderrText;
    const std::string marker = "Debug Output: grew ";
    const size_t at = r.log.find(marker);
    ASSERT_NE(std::string::npos, at) << r.log;
    const std::string line = r.log.substr(at, r.log.find('\n', at) - at);
    EXPECT_NE(std::string::npos, line.find(c.outcome)) << line;
    // kB; rendering the thousand tall glyphs would take about 100 MB
    EXPECT_LT(std::stol(line.substr(marker.size())), 32 * 1024) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontFiles,
    ::testing::Values(
        // A thousand glyphs one unit wide and the whole coordinate range tall: FreeType renders
        // each 1 x 49,152 pixels.
        FontCase{"HairThin", {test::Box(1, -32767, 2, 32767)}, {{First, First + 999, 1}}, 1000,
                 "loaded: false Exception: 'Font texture is to large' in 'renderer::Font::BuildTexture'"},
        // One such glyph for the line height, then 44,000 glyphs under a pixel tall and 75 pixels
        // wide, each in a row of its own at the smallest side: the rows add up past 2^31 pixels.
        FontCase{"RowsPastTheIntRange",
                 {test::Box(1, -32767, 2, 32767), test::Box(0, 0, 100, 1)},
                 {{First, First, 1}, {First + 1, First + 44000, 2}},
                 44001,
                 "loaded: false Exception: 'Font texture is to large' in 'renderer::Font::BuildTexture'"},
        // The same number of small boxes fits.
        FontCase{"Boxes", {test::Box(1, 0, 9, 12)}, {{First, First + 999, 1}}, 1000, "loaded: true nil"}),
    [](const ::testing::TestParamInfo<FontCase>& pInfo) { return std::string(pInfo.param.name); });
