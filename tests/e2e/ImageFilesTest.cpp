// Image files that end early, loaded by a script of the real engine: each load is an error the
// script catches, naming the file, and the engine goes on and ends normally.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "e2e/EngineRun.h"
#include "support/ImageFiles.h"

using e2e::RunEngine;
using e2e::RunOptions;

namespace {

bool Contains(const std::string& pText, const std::string& pPart) { return pText.find(pPart) != std::string::npos; }

std::string Bytes(const std::vector<uint8_t>& pBytes) { return std::string(pBytes.begin(), pBytes.end()); }

}  // namespace

TEST(ImageFiles, CutOffPngsAreScriptErrorsNamingTheFile) {
    test::TempDir dir;
    const std::string whole = dir.Path("whole.png");
    test::WritePng(whole, 2, 2, PNG_COLOR_TYPE_RGB, 8, std::vector<uint8_t>(2 * 2 * 3, 200));
    const std::vector<uint8_t> file = test::ReadBytes(whole);
    // Signature and header chunk, then a pixel-size chunk cut off after 13 of its 21 bytes: a
    // download that stopped before the image data.
    std::vector<uint8_t> cut(file.begin(), file.begin() + 33);
    const std::vector<uint8_t> phys = test::PngChunk("pHYs", {0, 0, 0x0b, 0x13, 0, 0, 0x0b, 0x13, 1});
    cut.insert(cut.end(), phys.begin(), phys.begin() + 13);
    // The whole file with a text chunk that claims 4000 bytes after the header.
    std::vector<uint8_t> longText(file.begin(), file.begin() + 33);
    const std::vector<uint8_t> text = test::PngChunk("tEXt", {'T', 'i', 't', 'l', 'e', 0, 'x'}, 4000);
    longText.insert(longText.end(), text.begin(), text.end());
    longText.insert(longText.end(), file.begin() + 33, file.end());

    RunOptions o;
    o.files = {{"gfx/cut.png", Bytes(cut)}, {"gfx/long-text.png", Bytes(longText)}, {"gfx/whole.png", Bytes(file)}};
    o.mainLua = R"(
function Init()
  local t = renderer.NewTexture2D("download")
  for _, name in ipairs({"gfx/cut.png", "gfx/long-text.png"}) do
    local ok, err = pcall(renderer.LoadPng, t, name)
    sys.DebugOutput(name .. ": " .. tostring(ok) .. " " .. string.gsub(tostring(err), "\n", "|"))
  end
  renderer.LoadPng(t, "gfx/whole.png")
  sys.DebugOutput("whole.png loaded")
  sys.Quit()
end
)";
    ASSERT_EQ(cut.size(), 46u);
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText << r.log;
    for (const char* name : {"gfx/cut.png", "gfx/long-text.png"})
        EXPECT_TRUE(Contains(r.log, std::string(name) + ": false Exception: 'Couldn't read the image file '" + name +
                                        "': unexpected end of file' in 'renderer::LoadPng' | calling LoadPng"))
            << r.log;
    EXPECT_TRUE(Contains(r.log, "Debug Output: whole.png loaded")) << r.log;
}
