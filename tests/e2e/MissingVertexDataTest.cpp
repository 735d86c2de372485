// A shader whose attribute bindings list vertex data that the drawn model or buffer lacks:
// the frame that draws it ends the engine with "Expected data not found" (box on standard
// error, exit code 1), and the log says which shader, which bindings and which model file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/EngineRun.h"

namespace {

// Tiny model files: one triangle each.
const char* const TriangleStl = "solid t\nfacet normal 0 0 1\nouter loop\nvertex -1 -1 0\nvertex 1 -1 0\n"
                                "vertex 0 1 0\nendloop\nendfacet\nendsolid t\n";  // normals, no texture coordinates
const char* const TriangleOff = "OFF\n3 1 0\n-1 -1 0\n1 -1 0\n0 1 0\n3 0 1 2\n";  // neither
const char* const TriangleObj = "v -1 -1 0\nv 1 -1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0.5 1\nvn 0 0 1\n"
                                "f 1/1/1 2/2/1 3/3/1\n";  // both

// A shader named pName whose attribute list names pBindings, in order. Each attribute is
// used (it reaches the fragment colour), unless pUsed is false: then GLSL drops every
// attribute but position, while the list still names them.
std::string Shader(const std::string& pName, const std::vector<std::string>& pBindings, bool pUsed = true) {
    std::string declarations, sum = "vec4(0.0)", list;
    for (const std::string& binding : pBindings) {
        declarations += "attribute vec4 " + binding + ";\n";
        if (binding != "position")
            sum += " + " + binding;
        list += "<attribute name=\"" + binding + "\" binding=\"" + binding + "\"/>";
    }
    return "<shader><name>" + pName + "</name>\n<vertexshader><source>#version 120\n" + declarations +
           "varying vec4 extra;\nvoid main() { extra = " + (pUsed ? sum : "vec4(0.0)") +
           "; gl_Position = vec4(position.xyz, 1.0); }\n</source></vertexshader>\n"
           "<fragmentshader><source>#version 120\nvarying vec4 extra;\n"
           "void main() { gl_FragColor = vec4(0.8) + 0.0001 * extra; }\n</source></fragmentshader>\n"
           "<attributes>" + list + "</attributes>\n</shader>\n";
}

// Loads the model files one after the other, each drawn for three frames with the shader
// (the screen quad with it when no file is given), then quits.
std::string MainLua(const std::vector<std::string>& pModels) {
    std::string paths;
    for (const std::string& path : pModels)
        paths += "\"" + path + "\", ";
    return "local paths = {" + paths + "}\n" + R"(
local frames, model, shader, state = 0
function Init()
  local xml = renderer.NewXmlShader("shader/test.xml")
  renderer.XmlShaderUpload(xml)
  shader = renderer.XmlShaderGetShader(xml)
  state = renderer.NewStateObject()
  renderer.StateObjectSetCullFace(state, "FRONT")   -- either winding shows at least once
  model = renderer.NewModel()
  renderer.ModelSetShader(model, shader)
  tsk.New("Frame", "Frame")
end
function DeInit() end
function Frame()
  frames = frames + 1
  local step = math.floor((frames - 1) / 3) + 1
  if #paths == 0 then
    if step > 1 then sys.Quit() return end
    local call = renderer.AddRenderCall(renderer.AddRenderGroup(0))
    renderer.RenderCallSetVertexBuffer(call, renderer.GetScreenQuad())
    renderer.RenderCallSetShader(call, shader)
    return
  end
  if step > #paths then sys.Quit() return end
  if (frames - 1) % 3 == 0 then
    renderer.ModelLoadFile(model, paths[step])
    sys.DebugOutput("loaded " .. paths[step])
  end
  renderer.ModelDraw(model, state, renderer.AddRenderGroup(0))
end
)";
}

struct Case {
    const char* what;
    std::string shader;               // shader/test.xml
    std::vector<std::string> models;  // loaded in turn; none: the screen quad
    std::string line;                 // the log line that names what is missing; "" for a clean run
};

}  // namespace

TEST(MissingVertexData, TheLogNamesShaderBindingsAndModelFile) {
    const std::string box = "Exception caught!: Expected data not found\n";
    const Case cases[] = {
        {"an STL file has no texture coordinates",
         Shader("Lit Textured", {"position", "normal", "texcoord0"}),
         {"gfx/triangle.stl"},
         "Warning: Shader 'Lit Textured' lists the binding 'texcoord0', which the vertex data of the model file "
         "'gfx/triangle.stl' lack\n"},
        {"an OFF file has neither normals nor texture coordinates",
         Shader("Lit Textured", {"position", "texcoord0", "color", "normal"}),
         {"gfx/triangle.off"},
         "Warning: Shader 'Lit Textured' lists the bindings 'texcoord0', 'color', 'normal', which the vertex data of "
         "the model file 'gfx/triangle.off' lack\n"},
        {"a listed binding counts also when GLSL does not use it",
         Shader("Unused", {"position", "normal", "texcoord0"}, false),
         {"gfx/triangle.stl"},
         "Warning: Shader 'Unused' lists the binding 'texcoord0', which the vertex data of the model file "
         "'gfx/triangle.stl' lack\n"},
        {"the line names the file loaded last into the model",
         Shader("Lit Textured", {"position", "normal", "texcoord0"}),
         {"gfx/triangle.obj", "gfx/triangle.stl"},
         "Warning: Shader 'Lit Textured' lists the binding 'texcoord0', which the vertex data of the model file "
         "'gfx/triangle.stl' lack\n"},
        {"the screen quad is no model: no file is named",
         Shader("Quad", {"position", "texcoord0"}),
         {},
         "Warning: Shader 'Quad' lists the binding 'texcoord0', which the vertex data lack\n"},
        {"what the file has is drawn without a word",
         Shader("Lit", {"position", "normal"}),
         {"gfx/triangle.stl", "gfx/triangle.obj"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::RunOptions o;
        o.mainLua = MainLua(c.models);
        o.files = {{"shader/test.xml", c.shader},
                   {"gfx/triangle.stl", TriangleStl},
                   {"gfx/triangle.off", TriangleOff},
                   {"gfx/triangle.obj", TriangleObj}};
        const e2e::RunResult r = e2e::RunEngine(o);
        ASSERT_FALSE(r.timedOut) << r.log;
        if (c.line.empty()) {
            EXPECT_EQ(r.exitCode, 0) << r.stderrText << r.log;
            EXPECT_EQ(r.stderrText.find("Exception caught!"), std::string::npos) << r.stderrText;
            EXPECT_EQ(r.log.find(" lists the binding"), std::string::npos) << r.log;
            EXPECT_EQ(r.log.find("Warning"), std::string::npos) << r.log;
            continue;
        }
        // The error, its box and the exit code are as they always were; the log explains them,
        // once, after what the script did up to that frame.
        EXPECT_EQ(r.exitCode, 1) << r.stderrText << r.log;
        EXPECT_EQ(r.stderrText, box) << r.log;
        EXPECT_EQ(e2e::Count(r.log, c.line), 1u) << r.log;
        EXPECT_EQ(e2e::Count(r.log, " lists the binding"), 1u) << r.log;
        if (!c.models.empty()) {
            EXPECT_LT(r.log.find("Debug Output: loaded " + c.models.back() + "\n"), r.log.find(c.line)) << r.log;
        }
    }
}
