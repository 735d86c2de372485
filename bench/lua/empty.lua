-- Benchmark scenario: 0 quads a frame.
dofile("lua/bench.lua")
BenchQuads(0, false)
