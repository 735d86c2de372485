-- Benchmark scenario: 1000 quads a frame.
dofile("lua/bench.lua")
BenchQuads(1000, false)
