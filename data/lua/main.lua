-- The application: the engine runs this file, then Init; every frame it runs the
-- script's tasks; DeInit comes last, when the window is closed.
--
-- This demo fills the window with a gradient whose tint pulses over time, drawn by an
-- XML shader of its own, and logs the frame rate now and then.

local frames = 0
local started, shader, tint

-- A task of the script's own: runs once per frame. What it submits is drawn next frame.
function Draw()
  frames = frames + 1
  local t = (Zeitpunkt() - started) / 1000
  local call = renderer.AddRenderCall(renderer.AddRenderGroup(0))
  renderer.RenderCallSetVertexBuffer(call, renderer.GetScreenQuad())
  renderer.RenderCallSetShader(call, shader)
  local pulse = 0.75 + 0.25 * math.sin(t * 2)
  renderer.RenderCallOverrideVec4(call, tint, vec4(pulse, 1, 1.25 - pulse, 1))
  if frames % 600 == 0 then
    sys.DebugOutput(string.format("%d frames in %.1f s", frames, t))
  end
end

function Init()
  started = Zeitpunkt()
  sys.DebugOutput("main.lua: Init on " .. sys.GetGlobal("NumberOfCores") .. " core(s)")

  -- The value types and math3d at work: a point moved by a translation matrix.
  local p = math3d.TranslationMatrix(1, 2, 3) * vec4(1, 1, 1, 1)
  sys.DebugOutput(string.format("translated point: %g %g %g", p.x, p.y, p.z))

  local xml = renderer.NewXmlShader("shader/demo.xml")
  renderer.XmlShaderUpload(xml)
  shader = renderer.XmlShaderGetShader(xml)
  tint = renderer.GetShaderConstant("TextureColor0")

  tsk.New("Draw", "Draw")
end

function DeInit()
  sys.DebugOutput("main.lua: DeInit after " .. frames .. " frames")
end
