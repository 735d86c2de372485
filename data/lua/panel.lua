-- The GUI panel: a window with a slider for the turning speed, a button that plays a
-- click, and a text input whose text is shown as a caption under the model.
-- The GUI calls the script's global functions by name (OnSpeed, OnPlay, OnCaption).

Panel = { speed = 60 }                 -- degrees per second; the elements' ids go here too

local click, plays = nil, 0

function OnSpeed()
  Panel.speed = gui.SliderVerticalGetValue(Panel.slider)
  gui.TextSetCaption(Panel.speedText, string.format("Speed: %d deg/s", Panel.speed))
end

function OnPlay()
  plays = plays + 1
  sound.Stop(click)
  sound.Play(click)
  gui.ButtonSetCaption(Panel.button, "Played " .. plays .. "x")
  sys.DebugOutput("click " .. plays)
end

function OnCaption()
  gui.TextSetCaption(Panel.caption, gui.TextInputGetCaption(Panel.input) or "")
end

-- For the console: SetSpeed(180)
function SetSpeed(pDegrees)
  gui.SliderVerticalSetValue(Panel.slider, pDegrees)
  OnSpeed()
end

function Panel.Init()
  local font = gui.GetFont("Arial12")
  -- parent -1: a top-level window; false: not fixed; style 0 of gfx/GuiStyles.xml
  Panel.window = gui.CreateWindow(-1, 12, 12, 200, 170, false, 0, "nyengine demo")
  -- children count from the window's top-left corner below its 18-pixel caption bar
  Panel.slider = gui.CreateSliderVertical(Panel.window, 10, 8, 120, 0, 360, 0, 0, 1, "")
  gui.SliderVerticalSetValue(Panel.slider, Panel.speed)
  gui.SliderVerticalSetOnChange(Panel.slider, "OnSpeed")
  Panel.speedText = gui.CreateText(Panel.window, 40, 8, font, "")
  Panel.button = gui.CreateButton(Panel.window, 40, 32, 140, 22, 0, 1, "Play sound")
  gui.ButtonSetOnPress(Panel.button, "OnPlay")
  gui.CreateText(Panel.window, 40, 66, font, "Caption:")
  Panel.input = gui.CreateTextInput(Panel.window, 40, 84, 140, 20, 0, 3, 40, "Hello, nyengine")
  gui.TextInputSetOnChange(Panel.input, "OnCaption")
  Panel.caption = gui.CreateText(-1, 250, 440, font, "")
  OnSpeed()
  OnCaption()
  gui.SetActive(true)

  click = sound.NewSource(false)
  sound.LoadFile(click, "sfx/click.ogg")
end

