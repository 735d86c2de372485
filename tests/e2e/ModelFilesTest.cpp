// Model files that the importer reads into scenes its post-processing does not expect, and
// files whose header declares more than they hold or gives its counts only beyond the bytes
// the engine reads of it: the script gets an error for each, and the engine goes on, loads the
// next file and ends normally.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "e2e/EngineRun.h"
#include "support/ImageFiles.h"

using e2e::RunEngine;
using e2e::RunOptions;

namespace {

bool Contains(const std::string& pText, const std::string& pPart) { return pText.find(pPart) != std::string::npos; }

// A triangle beside a light that no node names.
const char* LampOgex = R"(GeometryNode $node1 { Name {string {"Tri"}} ObjectRef {ref {$geometry1}} }
LightNode $node2 { Name {string {"Lamp"}} ObjectRef {ref {$light1}} }
GeometryObject $geometry1 { Mesh (primitive = "triangles") {
  VertexArray (attrib = "position") { float[3] { {-1, -1, 0}, {1, -1, 0}, {1, 1, 0} } }
  IndexArray { unsigned_int32[3] { {0, 1, 2} } } } }
LightObject $light1 (type = "point") { Color (attrib = "light") {float[3] {{1, 1, 1}}} }
)";

}  // namespace

TEST(ModelFiles, MalformedFilesAreScriptErrorsAndTheEngineGoesOn) {
    RunOptions o;
    o.files = {{"lamp.ogex", LampOgex},
               {"groups.raw", "A\n-1 -1 0 1 -1 0 1 1 0\n\nB\n-1 -1 0 1 1 0 -1 1 0\n"},
               {"huge.off", "OFF\n1000000000 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
               // The OFF reader passes comment lines, keeps the flag letters it has read where
               // no keyword follows, and reads its counts wherever they stand.
               {"comment.off", "OFF\n# c\n100000000 100000000 0\n"},
               {"flags.off", "4 1 100000000 0\n"},
               {"spaces.off", "OFF" + std::string(70000, ' ') + "100000000 100000000 0\n"},
               // The reader's face count wraps below zero, its first face has no indices.
               {"wrapped.off", "3 4.0.0.3\n0..3.4\n2 0..4\n.\n0\n]\r0\n25"},
               {"solids.stl", "solid empty\nendsolid\nsolid tri\nfacet normal 0 0 1\nouter loop\nvertex -1 -1 0\n"
                              "vertex 1 -1 0\nvertex 1 1 0\nendloop\nendfacet\nendsolid\n"}};
    o.mainLua = R"(
function Init()
  local model = renderer.NewModel()
  for _, name in ipairs({"lamp.ogex", "groups.raw", "huge.off", "comment.off", "flags.off", "spaces.off",
                         "wrapped.off"}) do
    local ok, err = pcall(renderer.ModelLoadFile, model, name)
    sys.DebugOutput(name .. ": " .. tostring(ok) .. " " .. tostring(err))
  end
  renderer.ModelLoadFile(model, "solids.stl")
  sys.DebugOutput("solids.stl loaded")
  sys.Quit()
end
)";
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText << r.log;
    EXPECT_TRUE(Contains(r.log, "lamp.ogex: false ")) << r.log;
    EXPECT_TRUE(Contains(r.log, "has no corresponding node in the scene graph")) << r.log;
    EXPECT_TRUE(Contains(r.log, "groups.raw: false ")) << r.log;
    EXPECT_TRUE(Contains(r.log, "Validation failed: A node of the scene-graph is nullptr")) << r.log;
    const struct {
        const char* name;
        const char* text;
    } refusals[] = {{"huge.off", "its header declares more elements than its 45 bytes can hold"},
                    {"comment.off", "its header declares more elements than its 30 bytes can hold"},
                    {"flags.off", "its header declares more elements than its 16 bytes can hold"},
                    {"spaces.off", "its OFF header has no vertex and face counts in its first 65536 bytes"}};
    for (const auto& refusal : refusals) {
        EXPECT_TRUE(Contains(r.log, std::string(refusal.name) + ": false ")) << refusal.name << "\n" << r.log;
        EXPECT_TRUE(Contains(r.log, std::string("Model file '") + refusal.name + "': " + refusal.text))
            << refusal.name << "\n" << r.log;
    }
    EXPECT_TRUE(Contains(r.log, "wrapped.off: false ")) << r.log;
    EXPECT_TRUE(Contains(r.log, "Validation failed: aiMesh::mFaces[0].mIndices is nullptr")) << r.log;
    EXPECT_TRUE(Contains(r.log, "Debug Output: solids.stl loaded")) << r.log;
}

// Files that would keep the engine waiting for ever: a PLY header without its end (Assimp's
// reader looks for it without end), and real model files of Assimp's test collection whose
// material library or buffer is a FIFO without a writer, a device that never ends or a
// directory. Each load is a script error naming the file, and the engine ends normally.
TEST(ModelFiles, FilesThatWouldNeverFinishAreScriptErrors) {
    const std::string models = "/usr/share/assimp/models/";
    struct stat info;
    ASSERT_TRUE(::stat(models.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        << models << " is missing: install Debian's package assimp-testmodels";
    test::TempDir dir;
    auto copy = [&](const std::string& pFrom, const std::string& pTo) {
        std::ifstream in(models + pFrom, std::ios::binary);
        std::ofstream out(dir.Path(pTo), std::ios::binary);
        out << in.rdbuf();
        ASSERT_TRUE(in && out) << pFrom;
    };
    const struct {
        const char* sub;  // a folder of its own per case, for the names the models use
        const char* what; // what the referenced file is
    } cases[] = {{"fifo", "fifo"}, {"device", "device"}, {"directory", "directory"}};
    for (const auto& c : cases) {
        ASSERT_EQ(0, ::mkdir(dir.Path(c.sub).c_str(), 0755));
        copy("OBJ/cube_usemtl.obj", std::string(c.sub) + "/cube.obj");
        copy("glTF2/BoxTextured-glTF/BoxTextured.gltf", std::string(c.sub) + "/box.gltf");
        copy("glTF2/BoxTextured-glTF/CesiumLogoFlat.png", std::string(c.sub) + "/CesiumLogoFlat.png");
        for (const char* name : {"cube_usemtl.mtl", "BoxTextured0.bin"}) {
            const std::string path = dir.Path(std::string(c.sub) + "/" + name);
            if (std::string(c.what) == "fifo")
                ASSERT_EQ(0, ::mkfifo(path.c_str(), 0644));
            else if (std::string(c.what) == "device")
                ASSERT_EQ(0, ::symlink("/dev/zero", path.c_str()));
            else
                ASSERT_EQ(0, ::mkdir(path.c_str(), 0755));
        }
    }
    RunOptions o;
    // The PLY reader takes "model.dat" by its content, its first line break skipped; it skips
    // only spaces and tabs before "end_header", and a form feed ends a line.
    o.files = {{"open.ply", "ply\nformat ascii 1.0\n"},
               {"model.dat", "\nply\nformat ascii 1.0\nelement vertex 1\nproperty float x\n"},
               {"vtab.ply", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\n\vend_header\n1\n"},
               {"feed.ply", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\n\fend_header\n1\n"}};
    o.mainLua = R"(
function Init()
  local model = renderer.NewModel()
  local names = {"open.ply", "model.dat", "vtab.ply", "feed.ply"}
  for _, sub in ipairs({"fifo", "device", "directory"}) do
    table.insert(names, ")" + dir.Dir() + R"(/" .. sub .. "/cube.obj")
    table.insert(names, ")" + dir.Dir() + R"(/" .. sub .. "/box.gltf")
  end
  for _, name in ipairs(names) do
    local ok, err = pcall(renderer.ModelLoadFile, model, name)
    sys.DebugOutput("load " .. name .. ": " .. tostring(ok) .. " " .. tostring(err))
  end
  sys.Quit()
end
)";
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText << r.log;
    EXPECT_TRUE(Contains(r.log, "load open.ply: false ")) << r.log;
    EXPECT_TRUE(Contains(r.log, "Model file 'open.ply': its PLY header has no end_header line in its first 21 bytes"))
        << r.log;
    for (const char* name : {"model.dat", "vtab.ply", "feed.ply"})
        EXPECT_TRUE(Contains(r.log, std::string("Model file '") + name + "': its PLY header has no end_header line"))
            << name << "\n" << r.log;
    for (const auto& c : cases) {
        for (const char* name : {"cube_usemtl.mtl", "BoxTextured0.bin"}) {
            const std::string path = dir.Path(std::string(c.sub) + "/" + name);
            EXPECT_TRUE(Contains(r.log, "'" + path + "' is not a regular file")) << path << "\n" << r.log;
        }
        EXPECT_TRUE(Contains(r.log, "load " + dir.Path(std::string(c.sub) + "/cube.obj") + ": false ")) << r.log;
        EXPECT_TRUE(Contains(r.log, "load " + dir.Path(std::string(c.sub) + "/box.gltf") + ": false ")) << r.log;
    }
}
