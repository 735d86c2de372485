-- Benchmark scenario: renderer-library calls timed inside Lua over NY_BENCH_CALLS calls of
-- each (default a million), in rounds of 10,000 a frame after two rounds left out (the
-- render-call pool grows in those). The calls go to a slice that is switched off, so nothing
-- is drawn; each frame's reset gives them back to the pool.
dofile("lua/bench.lua")
local calls = tonumber(os.getenv("NY_BENCH_CALLS") or "") or 1000000
local round = 10000
local rounds, warmup = math.ceil(calls / round), 2
local shader, group, call
local done, addMs, setMs = 0, 0, 0
local AddRenderCall, RenderCallSetShader = renderer.AddRenderCall, renderer.RenderCallSetShader

function BenchCalls()
  done = done + 1
  group = renderer.AddRenderGroup(2)
  call = AddRenderCall(group)
  local t0 = Zeitpunkt()
  for _ = 1, round do AddRenderCall(group) end
  local t1 = Zeitpunkt()
  for _ = 1, round do RenderCallSetShader(call, shader) end
  local t2 = Zeitpunkt()
  if done > warmup then
    addMs, setMs = addMs + (t1 - t0), setMs + (t2 - t1)
  end
  if done == warmup + rounds then
    Say(string.format("AddRenderCall_ns %.3f", addMs * 1e6 / (rounds * round)))
    Say(string.format("RenderCallSetShader_ns %.3f", setMs * 1e6 / (rounds * round)))
    sys.Quit()
  end
end

function Init()
  shader = BenchShader()
  renderer.RenderSliceSetActive(2, false)
  tsk.New("BenchCalls", "BenchCalls")
end
