-- Shared by the benchmark scenarios (bench/lua/*.lua, run by bench/run.py as lua/main.lua).
-- Environment: NY_BENCH_WARMUP frames left out (shader compiles, first uploads), then
-- NY_BENCH_FRAMES frames timed from one run of the drawing task to the next. Prints
-- "NY_BENCH frame_ms <mean>" on standard output and quits.
local warmup = tonumber(os.getenv("NY_BENCH_WARMUP") or "") or 30
local frames = tonumber(os.getenv("NY_BENCH_FRAMES") or "") or 300

function BenchShader()
  local xml = renderer.NewXmlShader("shader/quad.xml")
  renderer.XmlShaderUpload(xml)
  return renderer.XmlShaderGetShader(xml)
end

function Say(text)
  io.write("NY_BENCH ", text, "\n")
  io.stdout:flush()
end

-- pGroups render groups of 10 calls with nothing set on them, in slice 0.
function BenchBurst(pGroups)
  for _ = 1, pGroups do
    local group = renderer.AddRenderGroup(0)
    for _ = 1, 10 do renderer.AddRenderCall(group) end
  end
end

-- Draws pQuads quads a frame, one render call each, in pGroups render groups of equal size
-- (one by default); with pOverrides each call overrides the shader's two constants with
-- values of its own. With pBurst the first frame adds pBurst groups of 10 empty calls each
-- to slice 0, switched off for that frame: the pools keep them, and the frames after it
-- draw as before.
function BenchQuads(pQuads, pOverrides, pGroups, pBurst)
  local shader, quad, offset, color
  local count, started = 0, nil
  local groups = pGroups or 1
  local perGroup = pQuads / groups
  function BenchDraw()
    count = count + 1
    if count == warmup + 1 then
      started = Zeitpunkt()
    elseif count == warmup + frames + 1 then
      Say(string.format("frame_ms %.6f", (Zeitpunkt() - started) / frames))
      sys.Quit()
      return
    end
    if pBurst and count <= 2 then
      renderer.RenderSliceSetActive(0, count == 2)
      if count == 1 then
        BenchBurst(pBurst)
        return
      end
    end
    if pQuads == 0 then return end
    for g = 1, groups do
      local group = renderer.AddRenderGroup(0)
      for i = (g - 1) * perGroup + 1, g * perGroup do
        local call = renderer.AddRenderCall(group)
        renderer.RenderCallSetVertexBuffer(call, quad)
        renderer.RenderCallSetShader(call, shader)
        if pOverrides then
          local x = (i % 40) / 20 - 0.975
          local y = math.floor(i / 40) / 13 - 0.95
          renderer.RenderCallOverrideVec4(call, offset, vec4(x, y, 0, 0))
          renderer.RenderCallOverrideVec4(call, color, vec4(x, y, 0.5, 1))
        end
      end
    end
  end
  function Init()
    shader = BenchShader()
    quad = renderer.GetScreenQuad()
    offset = renderer.GetShaderConstant("LightPosition")
    color = renderer.GetShaderConstant("TextureColor0")
    tsk.New("BenchDraw", "BenchDraw")
  end
end
