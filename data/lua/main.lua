-- The application: the engine runs this file, then Init; every frame it runs the
-- script's tasks; DeInit comes last, when the window is closed.

local frames = 0
local started

-- A task of the script's own: runs once per frame, after the engine's tasks.
function CountFrames()
  frames = frames + 1
  if frames % 600 == 0 then
    sys.DebugOutput(string.format("%d frames in %.1f s", frames, (Zeitpunkt() - started) / 1000))
  end
end

function Init()
  started = Zeitpunkt()
  sys.DebugOutput("main.lua: Init on " .. sys.GetGlobal("NumberOfCores") .. " core(s)")

  -- The value types and math3d at work: a point moved by a translation matrix.
  local m = math3d.TranslationMatrix(1, 2, 3)
  local p = m * vec4(1, 1, 1, 1)
  sys.DebugOutput(string.format("translated point: %g %g %g", p.x, p.y, p.z))

  tsk.New("CountFrames", "CountFrames")
end

function DeInit()
  sys.DebugOutput("main.lua: DeInit after " .. frames .. " frames")
end
