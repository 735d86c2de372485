-- Benchmark scenario: 100 quads a frame.
dofile("lua/bench.lua")
BenchQuads(100, false)
