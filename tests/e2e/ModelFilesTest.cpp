// Model files that the importer reads into scenes its post-processing does not expect, and
// files whose header declares more than they hold: the script gets an error for each, and the
// engine goes on, loads the next file and ends normally.
#include <gtest/gtest.h>

#include <string>

#include "e2e/EngineRun.h"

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
               {"solids.stl", "solid empty\nendsolid\nsolid tri\nfacet normal 0 0 1\nouter loop\nvertex -1 -1 0\n"
                              "vertex 1 -1 0\nvertex 1 1 0\nendloop\nendfacet\nendsolid\n"}};
    o.mainLua = R"(
function Init()
  local model = renderer.NewModel()
  for _, name in ipairs({"lamp.ogex", "groups.raw", "huge.off"}) do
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
    EXPECT_TRUE(Contains(r.log, "huge.off: false ")) << r.log;
    EXPECT_TRUE(Contains(r.log, "Model file 'huge.off': its header declares more elements than its 45 bytes can hold"))
        << r.log;
    EXPECT_TRUE(Contains(r.log, "Debug Output: solids.stl loaded")) << r.log;
}
