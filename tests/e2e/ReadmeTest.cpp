// The README is the user's manual: the engine starts in a folder that holds exactly the files
// it lists as read on start, and every Lua sample in it runs in the real engine.
//
// Samples are fenced ```lua blocks, each right below a marker line:
//   <!-- lua: NAME -->   blocks with the same NAME, joined in their order, are one
//                        lua/main.lua, run in a copy of data/ for a few frames;
//   <!-- lua: demo -->   the block runs in the demo (data/lua/main.lua) right after its Init,
//                        as a line typed into the console would.
//   <!-- file: PATH -->  the fenced block below (of any language) is the file PATH in the
//                        folder of every sample.
// A sample line ending in "--> TEXT" says what it writes to the log: the log must hold the
// line "Debug Output: TEXT"; "--> stdout: TEXT" says that standard output holds the line TEXT
// and the log does not. A fence may be indented (inside a list): its lines lose that
// indentation. Every ```lua block needs a marker, and an indented (unfenced) block that looks
// like Lua is refused, so that no sample goes untested.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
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

typedef std::vector<std::pair<std::string, std::string>> Files;  // path, content

struct Sample {
    std::string name;  // "demo" or the name of a main.lua
    std::string code;
    std::vector<std::string> expected;        // log lines after "Debug Output: "
    std::vector<std::string> expectedStdout;  // lines of standard output
    int firstLine = 0;                        // of its first block in README.md
    Files files;                              // the README's files, in every sample's folder
};

struct ReadmeSamples {
    std::vector<Sample> samples;    // in the order of their first block
    Files files;                    // the blocks below <!-- file: PATH -->
    std::vector<std::string> faults;  // what breaks the convention, with line numbers
};

const char* const StdoutMark = "stdout: ";

// The name in a marker line "<!-- KIND: NAME -->", or "" when the line is no such marker.
std::string MarkerName(const std::string& pTrimmed, const std::string& pKind) {
    const std::string open = "<!-- " + pKind + ":";
    if (!StartsWith(pTrimmed, open))
        return "";
    const size_t close = pTrimmed.find("-->");
    return close == std::string::npos ? std::string() : Trim(pTrimmed.substr(open.size(), close - open.size()));
}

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
    std::string marker;  // the name of the lua marker on the line before, if any
    std::string file;    // the path of the file marker on the line before, if any
    int markerLine = 0;
    bool previousBlank = true;
    auto unfollowed = [&] {
        result.faults.push_back("README.md:" + std::to_string(markerLine) + ": the marker is not followed by a " +
                                (marker.empty() ? "fenced" : "```lua") + " block");
        marker.clear();
        file.clear();
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int number = static_cast<int>(i) + 1;
        const std::string trimmed = Trim(line);
        if (StartsWith(trimmed, "```")) {
            const std::string language = Trim(trimmed.substr(3));
            const size_t indent = line.find_first_not_of(" \t");
            size_t end = i + 1;
            while (end < lines.size() && !StartsWith(Trim(lines[end]), "```"))
                ++end;
            std::string block;
            for (size_t j = i + 1; j < end; ++j) {
                const std::string& code = lines[j];
                const size_t cut = std::min(indent, code.find_first_not_of(' ') == std::string::npos ? code.size() : code.find_first_not_of(' '));
                block += code.substr(cut) + "\n";
            }
            if (!file.empty()) {
                result.files.emplace_back(file, block);
            } else if (language == "lua") {
                if (marker.empty()) {
                    result.faults.push_back("README.md:" + std::to_string(number) +
                                            ": a ```lua block without a <!-- lua: NAME --> line above it");
                } else {
                    auto at = byName.find(marker);
                    if (at == byName.end()) {
                        at = byName.emplace(marker, result.samples.size()).first;
                        result.samples.push_back(Sample{marker, "", {}, {}, number, {}});
                    }
                    Sample& sample = result.samples[at->second];
                    sample.code += block;
                    std::istringstream blockLines(block);
                    for (std::string code; std::getline(blockLines, code);) {
                        const size_t arrow = code.find("--> ");
                        if (arrow == std::string::npos)
                            continue;
                        const std::string text = Trim(code.substr(arrow + 4));
                        if (StartsWith(text, StdoutMark))
                            sample.expectedStdout.push_back(text.substr(std::string(StdoutMark).size()));
                        else
                            sample.expected.push_back(text);
                    }
                }
            } else if (!marker.empty()) {
                unfollowed();
            }
            marker.clear();
            file.clear();
            i = end;
            previousBlank = false;
            continue;
        }
        if (!marker.empty() || !file.empty())
            unfollowed();
        if (StartsWith(trimmed, "<!-- lua:") || StartsWith(trimmed, "<!-- file:")) {
            const bool isFile = StartsWith(trimmed, "<!-- file:");
            (isFile ? file : marker) = MarkerName(trimmed, isFile ? "file" : "lua");
            markerLine = number;
            if ((isFile ? file : marker).empty())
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
    if (!marker.empty() || !file.empty())
        unfollowed();
    for (Sample& sample : result.samples)
        sample.files = result.files;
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
        o.files = sample.files;
        const e2e::RunResult r = e2e::RunEngine(o);
        ASSERT_FALSE(r.timedOut) << r.log;
        EXPECT_EQ(r.exitCode, 0) << r.stderrText << r.log;
        EXPECT_EQ(r.stderrText.find("Exception caught!"), std::string::npos) << r.stderrText;
        EXPECT_NE(r.log.find("Debug Output: readme sample: 5 frames\n"), std::string::npos) << r.log;
        EXPECT_EQ(BadLines(r.log, sample.expected), "") << o.mainLua;
        for (const std::string& line : sample.expected)
            EXPECT_NE(r.log.find("Debug Output: " + line + "\n"), std::string::npos) << line << "\n" << r.log;
        const std::string out = "\n" + r.stdoutText;
        for (const std::string& line : sample.expectedStdout) {
            EXPECT_NE(out.find("\n" + line + "\n"), std::string::npos) << line << "\n" << r.stdoutText;
            EXPECT_EQ(r.log.find(line), std::string::npos) << line << "\n" << r.log;
        }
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
        "    bash scripts/run.sh\n\n<!-- lua: b -->\nno block\n```sh\nls\n```\n"
        "- a list\n\n  <!-- file: gfx/t.obj -->\n  ```text\n  v 1 2 3\n  ```\n\n"
        "  <!-- lua: a -->\n  ```lua\n  print(\"hi\")  --> stdout: hi\n    x = 2\n  ```\n"
        "<!-- file: f -->\ntext\n";
    const ReadmeSamples parsed = ParseSamples(text);
    ASSERT_EQ(parsed.samples.size(), 1u);
    EXPECT_EQ(parsed.samples[0].name, "a");
    EXPECT_EQ(parsed.samples[0].code, "local x = 1\nsys.DebugOutput(x)  --> 1\nprint(\"hi\")  --> stdout: hi\n  x = 2\n");
    EXPECT_EQ(parsed.samples[0].expected, std::vector<std::string>{"1"});
    EXPECT_EQ(parsed.samples[0].expectedStdout, std::vector<std::string>{"hi"});
    EXPECT_EQ(parsed.samples[0].firstLine, 4);
    EXPECT_EQ(parsed.samples[0].files, (Files{{"gfx/t.obj", "v 1 2 3\n"}}));
    ASSERT_EQ(parsed.faults.size(), 4u);
    EXPECT_EQ(parsed.faults[0], "README.md:14: a ```lua block without a <!-- lua: NAME --> line above it");
    EXPECT_EQ(parsed.faults[1], "README.md:18: an indented block that looks like Lua: write it as a ```lua block with a marker");
    EXPECT_EQ(parsed.faults[2], "README.md:22: the marker is not followed by a ```lua block");
    EXPECT_EQ(parsed.faults[3], "README.md:39: the marker is not followed by a fenced block");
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

namespace {

// ---- The names of the scripting interface ----

// Lua 5.1's own globals; every other global of a script's state comes from the engine.
const char* const LuaGlobals =
    "_G _VERSION assert collectgarbage coroutine debug dofile error gcinfo getfenv getmetatable io ipairs "
    "load loadfile loadstring math module newproxy next os package pairs pcall print rawequal rawget rawset "
    "require select setfenv setmetatable string table tonumber tostring type unpack xpcall";

// Logs, in the first frame (after Init, when every global is there), each engine global of
// the script's state: "name <library>.<function>" for each entry of a library table,
// "type <name>" for the global of a value type, "name <name>" for anything else.
const char* const ListNamesLua = R"(
local standard, own = {}, {Init = true, DeInit = true, ListNames = true}
for name in (LUA_GLOBALS):gmatch("%S+") do standard[name] = true end
function Init() tsk.New("ListNames", "ListNames") end
function DeInit() end
function ListNames()
  local names = {}
  for name, value in pairs(_G) do
    if not standard[name] and not own[name] then
      local kind = types.type(value)
      if type(value) == "table" then
        for key in pairs(value) do names[#names + 1] = "name " .. name .. "." .. tostring(key) end
      elseif kind and kind ~= "unkown" then
        names[#names + 1] = "type " .. name
      else
        names[#names + 1] = "name " .. name
      end
    end
  end
  table.sort(names)
  for _, line in ipairs(names) do sys.DebugOutput(line) end
  sys.DebugOutput("names listed")
  sys.Quit()
end
)";

// The identifiers inside the inline code spans (`...`) of the text outside fenced blocks.
std::set<std::string> CodeWords(const std::string& pText) {
    std::set<std::string> words;
    bool fenced = false;
    for (const std::string& line : Lines(pText)) {
        if (StartsWith(Trim(line), "```")) {
            fenced = !fenced;
            continue;
        }
        if (fenced)
            continue;
        for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open + 1)) {
            const size_t close = line.find('`', open + 1);
            if (close == std::string::npos)
                break;
            const std::string span = line.substr(open + 1, close - open - 1);
            std::string word;
            for (char c : span + " ") {
                if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
                    word += c;
                } else {
                    if (!word.empty())
                        words.insert(word);
                    word.clear();
                }
            }
            open = close;
        }
    }
    return words;
}

}  // namespace

// The README names what a script can call: every function of every library table of the
// running engine, every other global function and every value type appear (the part after
// the library's name) inside a `code span`. A name added to the engine but not to the manual
// fails here.
TEST(Readme, NamesEveryScriptFunctionAndValueType) {
    e2e::RunOptions o;
    o.mainLua = "local LUA_GLOBALS = \"" + std::string(LuaGlobals) + "\"\n" + ListNamesLua;
    const e2e::RunResult r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText << r.log;
    ASSERT_NE(r.log.find("Debug Output: names listed\n"), std::string::npos) << r.log;

    std::vector<std::string> names, valueTypes;
    for (const std::string& line : Lines(r.log)) {
        if (StartsWith(line, "Debug Output: name "))
            names.push_back(line.substr(19));
        else if (StartsWith(line, "Debug Output: type "))
            valueTypes.push_back(line.substr(19));
    }
    // The enumeration itself reaches every library, the shader library included, and the types.
    for (const char* known : {"renderer.NewTexture2D", "gui.CreateWindowL", "sound.LoadFile", "sys.GetGlobal",
                              "tsk.NewMulti", "math3d.Mat3Identity", "types.is_Zeitpunkt", "shader.AddAttribute",
                              "SetConsoleThread"})
        EXPECT_NE(std::find(names.begin(), names.end(), known), names.end()) << known << "\n" << r.log;
    EXPECT_EQ(valueTypes, (std::vector<std::string>{"Zeitpunkt", "mat3", "mat4", "vec2", "vec3", "vec4"}));

    const std::set<std::string> words = CodeWords(e2e::ReadFile(ReadmePath));
    std::string missing;
    for (const std::string& name : names) {
        const std::string word = name.substr(name.find('.') == std::string::npos ? 0 : name.find('.') + 1);
        if (!words.count(word))
            missing += name + "\n";
    }
    for (const std::string& type : valueTypes)
        if (!words.count(type))
            missing += type + "\n";
    EXPECT_EQ(missing, "") << "named nowhere in README.md";
}

namespace {

// ---- An XML shader written from the manual ----

// Written from the README's "XML shaders" alone: a Lua part and a <source> in each stage, a
// uniform by element and one by the shader library with the value given to NewXmlShader, the
// attribute added from Lua, a rename, and a Lua part that fails without failing the load.
const char* const ManualShader = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a shader of the test's own -->
<shader>
  <name>Manual</name>
  <vertexshader>
    <lua>shader.AddSource("#version 120\n")</lua>
    <source>attribute vec3 corner;
void main() { gl_Position = vec4(corner, 1.0); }
</source>
  </vertexshader>
  <fragmentshader>
    <source>#version 120
uniform vec4 tint;
uniform int halves;
</source>
    <lua>shader.AddSource("void main() { gl_FragColor = vec4(tint.rgb / float(halves), 1.0); }\n")
shader.AddUniform("halves", "init", Halves)</lua>
  </fragmentshader>
  <uniforms>
    <uniform name="tint" constant="TextureColor0"/>
  </uniforms>
  <lua>error("a part that fails")</lua>
  <lua>
    shader.AddAttribute("corner", "position")
    shader.SetName("Manual Renamed")
    sys.DebugOutput("the part sees type " .. tostring(XmlShaderType) .. ", io.open " .. type(io.open))
  </lua>
</shader>
)";

const char* const ManualShaderLua = R"lua(
local xml = renderer.NewXmlShader("shader/manual.xml", "Halves = 2")
renderer.XmlShaderUpload(xml)
local shader = renderer.XmlShaderGetShader(xml)
local color = renderer.GetShaderConstant("TextureColor0")
local log = io.open("logs/Manual Renamed.log"):read("*a")
sys.DebugOutput("log: " .. log:match("^Vertex Shader Source:\n([^\n]*)") .. " / " .. log:match("\n(001: [^\n]*)"))
local frames = 0
function Init() tsk.New("Draw", "Draw") end
function DeInit() end
function Draw()
  frames = frames + 1
  local call = renderer.AddRenderCall(renderer.AddRenderGroup(0))
  renderer.RenderCallSetVertexBuffer(call, renderer.GetScreenQuad())
  renderer.RenderCallSetShader(call, shader)
  renderer.RenderCallOverrideVec4(call, color, vec4(200 / 255, 100 / 255, 40 / 255, 1))
  if frames == 10 then io.open("ready", "w"):close() end
  local captured = io.open("captured")
  if captured then captured:close() sys.Quit() end
end
)lua";

}  // namespace

TEST(Readme, XmlShaderWrittenFromTheManualLoadsAndDraws) {
    e2e::RunOptions o;
    o.mainLua = ManualShaderLua;
    o.files = {{"shader/manual.xml", ManualShader}};
    o.readyFile = "ready";
    const e2e::RunResult r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText << r.log;
    EXPECT_NE(r.log.find("a part that fails-- in LuaEngineError\n"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Debug Output: the part sees type nil, io.open function\n"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Debug Output: log: #version 120 / 001: attribute vec3 corner;\n"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("Warning"), std::string::npos) << r.log;
    ASSERT_EQ(r.window.size(), 640u * 480u * 3u);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{320, 240}, std::pair{639, 479}}) {
        const unsigned char* p = &r.window[(static_cast<size_t>(y) * 640 + static_cast<size_t>(x)) * 3];
        EXPECT_EQ(p[0], 100) << x << "," << y;
        EXPECT_EQ(p[1], 50) << x << "," << y;
        EXPECT_EQ(p[2], 20) << x << "," << y;
    }
}
