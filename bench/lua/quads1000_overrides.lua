-- Benchmark scenario: 1000 quads a frame, two per-call constant overrides each.
dofile("lua/bench.lua")
BenchQuads(1000, true)
