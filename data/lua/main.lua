-- The demo application. The engine runs this file, then Init; every frame it runs the
-- script's tasks; DeInit comes last, when the window is closed.
--
--   lua/scene.lua  a textured model turning in front of a camera, post-processed
--   lua/panel.lua  the GUI: speed slider, sound button, caption input
--
-- Keys: F1 switches the FPS overlay; the key left of 1 opens the Lua console.

dofile("lua/scene.lua")
dofile("lua/panel.lua")

local KeyF1 = 59                       -- OIS key codes
local showFps = true
local angle, frames = 0, 0
local last

-- A task of the script's own, run once per frame.
function Frame()
  local now = Zeitpunkt()
  local seconds = (now - last) / 1000
  last = now
  frames = frames + 1
  angle = (angle + Panel.speed * seconds) % 360
  Scene.Draw(angle)
end

function Init()
  sys.DebugOutput("main.lua: Init on " .. sys.GetGlobal("NumberOfCores") .. " core(s)")
  Scene.Init()
  Panel.Init()
  renderer.DrawFps(showFps)
  last = Zeitpunkt()
  tsk.New("Frame", "Frame")
end

-- With more than one Lua state, this file also runs in each worker state, which then gets
-- ThreadInit(number) in place of Init.
function ThreadInit(pThread) end

function DeInit()
  sys.DebugOutput("main.lua: DeInit after " .. frames .. " frames")
end

-- Input arrives as calls of these global functions (key codes are OIS's).
function KeyPressed(pKey)
  if pKey == KeyF1 then
    showFps = not showFps
    renderer.DrawFps(showFps)
  end
end
function KeyReleased(pKey) end
function MouseMoved(pX, pY, pRelX, pRelY, pWheel, pRelWheel) end
function MouseButtonPressed(pButton, pX, pY) end
function MouseButtonReleased(pButton, pX, pY) end
