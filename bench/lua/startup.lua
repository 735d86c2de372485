-- Benchmark scenario: start-up to the first frame. The drawing task's second run comes
-- after the first frame was swapped; it says so and quits.
dofile("lua/bench.lua")
local runs = 0
function BenchFirst()
  runs = runs + 1
  if runs == 2 then
    Say("first_frame")
    sys.Quit()
  end
end
function Init()
  tsk.New("BenchFirst", "BenchFirst")
end
