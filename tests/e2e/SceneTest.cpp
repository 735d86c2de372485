// A script drawing through the renderer and shader files of its own, run by the real
// executable: the window's pixels are captured while it runs.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>

#include "e2e/EngineRun.h"
#include "support/ImageFiles.h"

namespace {

// Draws the wall texture over the screen quad. uv maps each corner's position from -1..1 to 0..1,
// so x -1 gives u 0 and x 1 gives u 1. init="0" points the sampler at texture unit 0, the unit the
// script binds the wall to with RenderCallAddTexture.
const char* const SceneShader = R"(<shader>
  <name>Scene</name>
  <vertexshader><source>#version 120
attribute vec3 position;
varying vec2 uv;
void main() { uv = position.xy * 0.5 + 0.5; gl_Position = vec4(position, 1.0); }
</source></vertexshader>
  <fragmentshader><source>#version 120
uniform sampler2D wall;
varying vec2 uv;
void main() { gl_FragColor = texture2D(wall, uv); }
</source></fragmentshader>
  <uniforms><uniform name="wall" init="0"/></uniforms>
  <attributes><attribute name="position" binding="position"/></attributes>
</shader>
)";

// Reads the scene from the data-holding target and adds (0, 51, 102) in 8-bit steps.
const char* const PassShader = R"(<shader>
  <name>Pass</name>
  <vertexshader><source>#version 120
attribute vec3 position;
varying vec2 uv;
void main() { uv = position.xy * 0.5 + 0.5; gl_Position = vec4(position, 1.0); }
</source></vertexshader>
  <fragmentshader><source>#version 120
uniform sampler2D scene;
varying vec2 uv;
void main() { gl_FragColor = texture2D(scene, uv) + vec4(0.0, 0.2, 0.4, 0.0); }
</source></fragmentshader>
  <uniforms><uniform name="scene" init="0"/></uniforms>
  <attributes><attribute name="position" binding="position"/></attributes>
</shader>
)";

// Init makes the texture, both shaders and three 640x480 RGBA8 targets before it starts the task.
// Each frame Scene submits the textured quad in group 0 and the pass in group 1. At frame 10 it
// writes "ready", and it quits once a file "captured" exists, so DeInit logs the frame count the
// test looks for.
const char* const MainLua = R"(
local frames, scene, pass, wall = 0
local function Target()
  renderer.NewRendertargetBegin()
  renderer.RendertargetAddTarget("COLOR_BUFFER", "RGBA8")
  return renderer.NewRendertargetEnd(640, 480)
end
local function XmlShader(path)
  local xml = renderer.NewXmlShader(path)
  renderer.XmlShaderUpload(xml)
  return renderer.XmlShaderGetShader(xml)
end
local function Quad(group, shader)
  local c = renderer.AddRenderCall(group)
  renderer.RenderCallSetVertexBuffer(c, renderer.GetScreenQuad())
  renderer.RenderCallSetShader(c, shader)
  return c
end
function Init()
  wall = renderer.NewTexture2D("wall")
  renderer.LoadPng(wall, "gfx/wall.png")
  scene = XmlShader("shader/scene.xml")
  pass = XmlShader("shader/pass.xml")
  renderer.SetMainRendertarget(Target())
  renderer.SetPostProcessingRendertarget1(Target())
  renderer.SetPostProcessingRendertarget2(Target())
  tsk.New("Scene", "Scene")
end
function Scene()
  frames = frames + 1
  -- slice 0: the textured scene, into the main render target
  renderer.RenderCallAddTexture(Quad(renderer.AddRenderGroup(0), scene), wall, 0)
  -- slice 1 (post-processing): a pass reading what the scene left
  local p = renderer.AddRenderGroup(1)
  renderer.RenderGroupSetPostProcessingRendertarget(p)
  renderer.RenderGroupAddRendertargetBinding(p, 0, 0)
  Quad(p, pass)
  if frames == 10 then io.open("ready", "w"):close() end
  local captured = io.open("captured")
  if captured then captured:close() sys.Quit() end
end
function DeInit() sys.DebugOutput("scene frames " .. frames) end
)";

}  // namespace

TEST(Scene, TexturedSceneThroughAPostProcessingPassReachesTheWindow) {
    // mkstemp replaces the six X's with a unique suffix and creates the file. Only the name is
    // needed, so the descriptor is closed at once and WritePng writes the image by path.
    char pngPath[] = "/tmp/nyengine-wall-XXXXXX";
    int fd = mkstemp(pngPath);
    ASSERT_GE(fd, 0);
    close(fd);
    std::vector<unsigned char> texels;
    // Four equal RGB texels make a 2x2 texture of one color. Every window pixel then samples (200,
    // 40, 20), whatever the filtering or the order of the rows.
    for (int i = 0; i < 4; ++i)
        texels.insert(texels.end(), {200, 40, 20});
    test::WritePng(pngPath, 2, 2, PNG_COLOR_TYPE_RGB, 8, texels);
    e2e::RunOptions o;
    o.mainLua = MainLua;
    o.files = {{"gfx/wall.png", e2e::ReadFile(pngPath)}, {"shader/scene.xml", SceneShader}, {"shader/pass.xml", PassShader}};
    o.readyFile = "ready";
    // ReadFile has already copied the PNG's bytes into o.files, so the temporary file can be
    // removed before the engine runs.
    std::remove(pngPath);

    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText << r.log;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText << r.log;
    // Only DeInit writes this line, so finding it shows the script ran through to its end after
    // sys.Quit.
    EXPECT_NE(r.log.find("Debug Output: scene frames "), std::string::npos) << r.log;
    ASSERT_EQ(r.windowWidth, 640);
    ASSERT_EQ(r.windowHeight, 480);
    ASSERT_EQ(r.window.size(), 640u * 480u * 3u);
    // The four probes take the corners, the centre and one off-centre point, so a quad that does
    // not fill the window fails at least one of them.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{320, 240}, std::pair{639, 479}, std::pair{17, 400}}) {
        // Each row holds 640 RGB pixels, so the offset is (y * 640 + x) * 3. For example, (17,
        // 400) gives (256000 + 17) * 3 = 768051.
        const unsigned char* p = &r.window[(static_cast<size_t>(y) * 640 + static_cast<size_t>(x)) * 3];
        EXPECT_EQ(p[0], 200) << x << "," << y;
        // The pass adds 0.2 and 0.4 in the shader, which at 8 bits is 0.2 * 255 = 51 and 0.4 * 255
        // = 102. Green therefore reads 40 + 51 = 91, blue reads 20 + 102 = 122, and red stays 200.
        EXPECT_EQ(p[1], 40 + 51) << x << "," << y;
        EXPECT_EQ(p[2], 20 + 102) << x << "," << y;
    }
}

namespace {

// The renderer task switched off for 600 frames while the GUI, the frame counter and the
// script's own group keep submitting every frame, then switched on again. Every object made
// takes the next program-wide id, pooled render groups and calls too: two probes count what
// was made between frames 100 and 600.
const char* const SwitchedOffLua = R"(
local frames, flat, first = 0
local renderer_task
function DeInit() end
function Init()
  renderer.DrawFps(true)
  local xml = renderer.NewXmlShader("shader/flat.xml")
  renderer.XmlShaderUpload(xml)
  flat = renderer.XmlShaderGetShader(xml)
  gui.SetActive(true)
  for i = 1, 20 do
    local w = gui.CreateWindow(-1, 10 * i, 10 * i, 200, 100, false, 0, "Fenster " .. i)
    gui.CreateButton(w, 5, 5, 80, 20, 0, 1, "Knopf")
  end
  renderer_task = tsk.GetTaskId("OpenGL Renderer")
  tsk.SetActive(renderer_task, false)
  tsk.New("Scene", "Scene")
end
function Scene()
  frames = frames + 1
  local c = renderer.AddRenderCall(renderer.AddRenderGroup(0))
  renderer.RenderCallSetVertexBuffer(c, renderer.GetScreenQuad())
  renderer.RenderCallSetShader(c, flat)
  if frames == 100 then first = renderer.NewStateObject() end
  if frames == 600 then
    sys.DebugOutput("ids made meanwhile: " .. (renderer.NewStateObject() - first))
    tsk.SetActive(renderer_task, true)
  end
  if frames == 610 then io.open("ready", "w"):close() end
  local captured = io.open("captured")
  if captured then captured:close() sys.Quit() end
end
)";

}  // namespace

TEST(Scene, FramesWithTheRendererSwitchedOffMakeNothingNew) {
    e2e::RunOptions o;
    o.mainLua = SwitchedOffLua;
    o.files = {{"shader/flat.xml", e2e::FlatGreyShader}};
    o.readyFile = "ready";
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText << r.log;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText << r.log;
    const std::string probe = "Debug Output: ids made meanwhile: ";
    // atoi reads the number right after the probe text and stops at the line's end.
    const size_t at = r.log.find(probe);
    ASSERT_NE(at, std::string::npos) << r.log;
    // The probe at frame 100 took some id N, and the one at frame 600 took the next free id. A
    // difference of 1 means that in the 500 frames between them, nothing else (window, call or
    // group) took an id.
    EXPECT_EQ(1, std::atoi(r.log.c_str() + at + probe.size())) << "only the second probe";
    // Switched on again, the renderer draws what the script submitted in the frame before.
    ASSERT_EQ(r.window.size(), 640u * 480u * 3u);
    // The pixel at x 600, y 440 is at offset (440 * 640 + 600) * 3 = 846600 in the captured
    // buffer.
    const unsigned char* p = &r.window[(440u * 640u + 600u) * 3u];
    EXPECT_EQ(204, p[0]);
    EXPECT_EQ(204, p[1]);
    EXPECT_EQ(204, p[2]);
}
