-- Benchmark scenario: 100 quads a frame in 10 groups of 10 calls, after a burst of 10,000
-- groups of 10 calls in the first frame.
dofile("lua/bench.lua")
BenchQuads(100, false, 10, 10000)
