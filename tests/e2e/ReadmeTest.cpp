// The README is the user's manual: the engine starts in a folder that holds exactly the files
// it lists as read on start, and every Lua sample in it runs in the real engine.
//
// Samples are fenced ```lua blocks, each right below a marker line:
//   <!-- lua: NAME -->   blocks with the same NAME, joined in their order, are one
//                        lua/main.lua, run in a copy of data/ for a few frames;
//   <!-- lua: demo -->   the block runs in the demo (data/lua/main.lua) right after its Init,
//                        as a line typed into the console would.
// A sample line ending in "--> TEXT" says what it writes to the log: the log must hold the
// line "Debug Output: TEXT". Every ```lua block needs a marker, and an indented (unfenced)
// block that looks like Lua is refused, so that no sample goes untested.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/EngineRun.h"

namespace {

const std::string ReadmePath = std::string(NY_SOURCE_DIR) + "/README.md";

std::vector<std::string> Lines(const std::string& pText) {
    std::vector<std::string> lines;
    std::istringstream in(pText);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool StartsWith(const std::string& pText, const std::string& pStart) { return pText.rfind(pStart, 0) == 0; }

std::string Trim(const std::string& pText) {
    size_t begin = pText.find_first_not_of(" \t"), end = pText.find_last_not_of(" \t");
    return begin == std::string::npos ? std::string() : pText.substr(begin, end - begin + 1);
}

// ---- The files read on start ----

const char* const FilesMarker = "<!-- files read on start -->";

// The first cell's `path` of each row of the table right below the marker.
std::vector<std::string> StartupFiles(const std::string& pReadme) {
    std::vector<std::string> files;
    const std::vector<std::string> lines = Lines(pReadme);
    size_t i = 0;
    while (i < lines.size() && Trim(lines[i]) != FilesMarker)
        ++i;
    for (++i; i < lines.size() && Trim(lines[i]).empty(); ++i) {
    }
    for (int row = 0; i < lines.size() && StartsWith(lines[i], "|"); ++i, ++row) {
        if (row < 2)
            continue;  // the head and its rule
        const std::string& line = lines[i];
        const size_t open = line.find('`'), close = line.find('`', open + 1), cell = line.find('|', 1);
        if (open != std::string::npos && close != std::string::npos && close < cell)
            files.push_back(line.substr(open + 1, close - open - 1));
    }
    return files;
}

// ---- The Lua samples ----

struct Sample {
    std::string name;  // "demo" or the name of a main.lua
    std::string code;
    std::vector<std::string> expected;  // log lines after "Debug Output: "
    int firstLine = 0;                  // of its first block in README.md
};

struct ReadmeSamples {
    std::vector<Sample> samples;    // in the order of their first block
    std::vector<std::string> faults;  // what breaks the convention, with line numbers
};

bool LooksLikeLua(const std::string& pLine) {
    const std::string line = Trim(pLine);
    if (StartsWith(line, "local ") || StartsWith(line, "function ") || StartsWith(line, "-- "))
        return true;
    for (const char* library : {"renderer.", "gui.", "sound.", "sys.", "tsk.", "thread.", "math3d.", "types."}) {
        const size_t at = line.find(library);
        if (at != std::string::npos && (at == 0 || !std::isalnum(static_cast<unsigned char>(line[at - 1]))))
            return true;
    }
    return false;
}

ReadmeSamples ParseSamples(const std::string& pReadme) {
    ReadmeSamples result;
    std::map<std::string, size_t> byName;
    const std::vector<std::string> lines = Lines(pReadme);
    std::string marker;  // the name of the marker on the line before, if any
    int markerLine = 0;
    bool previousBlank = true;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int number = static_cast<int>(i) + 1;
        const std::string trimmed = Trim(line);
        if (StartsWith(trimmed, "```")) {
            const std::string language = Trim(trimmed.substr(3));
            size_t end = i + 1;
            while (end < lines.size() && !StartsWith(Trim(lines[end]), "```"))
                ++end;
            if (language == "lua") {
                if (marker.empty()) {
                    result.faults.push_back("README.md:" + std::to_string(number) +
                                            ": a ```lua block without a <!-- lua: NAME --> line above it");
                } else {
                    auto at = byName.find(marker);
                    if (at == byName.end()) {
                        at = byName.emplace(marker, result.samples.size()).first;
                        result.samples.push_back(Sample{marker, "", {}, number});
                    }
                    Sample& sample = result.samples[at->second];
                    for (size_t j = i + 1; j < end; ++j) {
                        sample.code += lines[j] + "\n";
                        const size_t arrow = lines[j].find("--> ");
                        if (arrow != std::string::npos)
                            sample.expected.push_back(Trim(lines[j].substr(arrow + 4)));
                    }
                }
            } else if (!marker.empty()) {
                result.faults.push_back("README.md:" + std::to_string(markerLine) + ": the marker is not followed by a ```lua block");
            }
            marker.clear();
            i = end;
            previousBlank = false;
            continue;
        }
        if (!marker.empty()) {
            result.faults.push_back("README.md:" + std::to_string(markerLine) + ": the marker is not followed by a ```lua block");
            marker.clear();
        }
        if (StartsWith(trimmed, "<!-- lua:")) {
            const size_t close = trimmed.find("-->");
            marker = close == std::string::npos ? std::string() : Trim(trimmed.substr(9, close - 9));
            markerLine = number;
            if (marker.empty())
                result.faults.push_back("README.md:" + std::to_string(number) + ": a marker without a name");
            continue;
        }
        // An indented block (four spaces after a blank line, outside a list) that reads as Lua.
        if (previousBlank && StartsWith(line, "    ")) {
            size_t end = i;
            bool lua = false;
            for (; end < lines.size() && (StartsWith(lines[end], "    ") || Trim(lines[end]).empty()); ++end)
                lua = lua || LooksLikeLua(lines[end]);
            if (lua)
                result.faults.push_back("README.md:" + std::to_string(number) +
                                        ": an indented block that looks like Lua: write it as a ```lua block with a marker");
            i = end - 1;
            previousBlank = false;
            continue;
        }
        previousBlank = trimmed.empty();
    }
    if (!marker.empty())
        result.faults.push_back("README.md:" + std::to_string(markerLine) + ": the marker is not followed by a ```lua block");
    return result;
}

// Appended to a sample: its Init (if it has one), then a task that ends the run after a few
// frames, so that the sample's own tasks run too. A sample that is part of a script may leave
// out DeInit.
const char* const SampleEnd = R"(
DeInit = DeInit or function() end
do
  local sampleInit, sampleFrames = Init, 0
  function Init()
    if sampleInit then sampleInit() end
    tsk.New("ReadmeSampleEnd", "ReadmeSampleEnd")
  end
  function ReadmeSampleEnd()
    sampleFrames = sampleFrames + 1
    if sampleFrames == 5 then
      sys.DebugOutput("readme sample: 5 frames")
      sys.Quit()
    end
  end
end
)";

std::string MainLuaOf(const Sample& pSample) {
    if (pSample.name != "demo")
        return pSample.code + SampleEnd;
    return e2e::ReadFile(std::string(NY_SOURCE_DIR) + "/data/lua/main.lua") +
           "\ndo\n  local demoInit = Init\n  function Init()\n    demoInit()\n" + pSample.code + "  end\nend\n" + SampleEnd;
}

// Log lines that a clean run never writes: warnings, errors, exceptions, Lua errors (logged
// with the script's place in front) and events without a function. Lines a sample says it
// writes are not counted.
std::string BadLines(const std::string& pLog, const std::vector<std::string>& pExpected) {
    std::string bad;
    std::istringstream lines(pLog);
    for (std::string line; std::getline(lines, line);) {
        bool expected = false;
        for (const std::string& e : pExpected)
            expected = expected || line == "Debug Output: " + e;
        if (expected)
            continue;
        for (const char* mark : {"Warning", "rror", "xception", ".lua:", "gibt es nicht in Lua", "deactivatet"}) {
            const size_t at = line.find(mark);
            if (at != std::string::npos && (mark[0] != '.' || std::isdigit(static_cast<unsigned char>(line[at + 5])))) {
                bad += line + "\n";
                break;
            }
        }
    }
    return bad;
}

class ReadmeSampleTest : public ::testing::Test {
public:
    explicit ReadmeSampleTest(Sample pSample) : sample(std::move(pSample)) {}
    void TestBody() override {
        SCOPED_TRACE("README.md:" + std::to_string(sample.firstLine) + ": the sample \"" + sample.name + "\"");
        e2e::RunOptions o;
        o.mainLua = MainLuaOf(sample);
        o.timeoutSeconds = 60;
        const e2e::RunResult r = e2e::RunEngine(o);
        ASSERT_FALSE(r.timedOut) << r.log;
        EXPECT_EQ(r.exitCode, 0) << r.stderrText << r.log;
        EXPECT_EQ(r.stderrText.find("Exception caught!"), std::string::npos) << r.stderrText;
        EXPECT_NE(r.log.find("Debug Output: readme sample: 5 frames\n"), std::string::npos) << r.log;
        EXPECT_EQ(BadLines(r.log, sample.expected), "") << o.mainLua;
        for (const std::string& line : sample.expected)
            EXPECT_NE(r.log.find("Debug Output: " + line + "\n"), std::string::npos) << line << "\n" << r.log;
    }

private:
    Sample sample;
};

// One test per sample, named after it (ReadmeSample.<name>), registered before the tests run.
const bool SamplesRegistered = [] {
    for (const Sample& sample : ParseSamples(e2e::ReadFile(ReadmePath)).samples) {
        std::string name;
        for (char c : sample.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        ::testing::RegisterTest("ReadmeSample", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                [sample]() -> ::testing::Test* { return new ReadmeSampleTest(sample); });
    }
    return true;
}();

}  // namespace

// Every Lua block of the README is a sample with a marker, and there are samples at all.
TEST(Readme, EveryLuaBlockIsAMarkedSample) {
    const std::string readme = e2e::ReadFile(ReadmePath);
    ASSERT_FALSE(readme.empty()) << ReadmePath;
    const ReadmeSamples parsed = ParseSamples(readme);
    std::string faults;
    for (const std::string& fault : parsed.faults)
        faults += fault + "\n";
    EXPECT_EQ(faults, "");
    EXPECT_GE(parsed.samples.size(), 2u);
    EXPECT_TRUE(SamplesRegistered);
}

// The parser itself, on a small text: markers join blocks by name, and what breaks the
// convention is reported with its line.
TEST(Readme, SampleConventionIsCheckedLineByLine) {
    const std::string text =
        "Intro\n\n<!-- lua: a -->\n```lua\nlocal x = 1\n```\n\nmore\n<!-- lua: a -->\n```lua\n"
        "sys.DebugOutput(x)  --> 1\n```\n\n```lua\nprint(2)\n```\n\n    local y = 2\n\n"
        "    bash scripts/run.sh\n\n<!-- lua: b -->\nno block\n```sh\nls\n```\n";
    const ReadmeSamples parsed = ParseSamples(text);
    ASSERT_EQ(parsed.samples.size(), 1u);
    EXPECT_EQ(parsed.samples[0].name, "a");
    EXPECT_EQ(parsed.samples[0].code, "local x = 1\nsys.DebugOutput(x)  --> 1\n");
    EXPECT_EQ(parsed.samples[0].expected, std::vector<std::string>{"1"});
    EXPECT_EQ(parsed.samples[0].firstLine, 4);
    ASSERT_EQ(parsed.faults.size(), 3u);
    EXPECT_EQ(parsed.faults[0], "README.md:14: a ```lua block without a <!-- lua: NAME --> line above it");
    EXPECT_EQ(parsed.faults[1], "README.md:18: an indented block that looks like Lua: write it as a ```lua block with a marker");
    EXPECT_EQ(parsed.faults[2], "README.md:22: the marker is not followed by a ```lua block");
}

// A folder holding exactly the files the README lists as read on start, and a main.lua of the
// test's own: the engine starts, runs its frames and ends cleanly.
TEST(Readme, EngineStartsWithExactlyTheListedFiles) {
    const std::vector<std::string> files = StartupFiles(e2e::ReadFile(ReadmePath));
    ASSERT_GE(files.size(), 5u) << "no table of files below " << FilesMarker;
    for (const char* needed : {"config.xml", "lua/main.lua"})
        EXPECT_NE(std::find(files.begin(), files.end(), needed), files.end()) << needed;
    e2e::RunOptions o;
    o.dataFiles = files;
    o.mainLua = R"(
local frames = 0
function Init() tsk.New("Count", "Count") end
function DeInit() end
function Count()
  frames = frames + 1
  if frames == 3 then sys.DebugOutput("three frames") sys.Quit() end
end
)";
    const e2e::RunResult r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.stderrText.find("Couldn't open"), std::string::npos) << r.stderrText;
    EXPECT_NE(r.log.find("Debug Output: three frames\n"), std::string::npos) << r.log;
    EXPECT_EQ(BadLines(r.log, {}), "") << r.log;
}

// The list holds nothing more than the engine needs: without any one of its files the start
// fails with a box on standard error, as the README says.
TEST(Readme, EachListedFileIsNeeded) {
    const std::vector<std::string> files = StartupFiles(e2e::ReadFile(ReadmePath));
    ASSERT_GE(files.size(), 5u);
    for (const std::string& left : files) {
        SCOPED_TRACE("without " + left);
        if (left != "gfx/arial.ttf") {
            EXPECT_TRUE(std::filesystem::exists(std::string(NY_SOURCE_DIR) + "/data/" + left));
        }
        e2e::RunOptions o;
        for (const std::string& file : files)
            if (file != left)
                o.dataFiles.push_back(file);
        o.mainLua = "function Init() sys.Quit() end\nfunction DeInit() end\n";
        o.writeMainLua = left != "lua/main.lua";
        const e2e::RunResult r = e2e::RunEngine(o);
        ASSERT_FALSE(r.timedOut) << r.log;
        EXPECT_EQ(r.exitCode, 1) << r.stderrText << r.log;
        EXPECT_NE(r.stderrText.find("Exception caught!: "), std::string::npos) << r.stderrText;
    }
}
