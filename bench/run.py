#!/usr/bin/env python3
"""Times the engine beside its baselines; bench/run.sh builds the programs and calls this.

Each case runs engine and baseline alternately (the first side swaps each round), each run
pinned to one core, both with the same GLIBC_TUNABLES. Printed per case: the medians of both
sides, their ratio (engine / baseline) with its 95% interval, and the number of rounds. A round
is one engine run with the baseline run beside it; the ratio is the median of the rounds'
ratios, so that load which changes over the minutes of a case (other work on the machine)
meets both sides of a round alike. The interval comes from resampling whole rounds.

With --max-runs a case goes on round by round after --runs until the interval lies wholly
above or wholly below --against (default 1.2), or the rounds are used up."""
import argparse, json, os, random, re, shutil, statistics, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Mesa's software renderer allocates and copies a large block per draw after a constant
# changes; with glibc's default trimming that memory goes back to the kernel and is faulted in
# again, and figures swing with heap layout alone. Both sides run with these.
TUNABLES = "glibc.malloc.trim_threshold=1073741824:glibc.malloc.mmap_threshold=1073741824"

CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<config>
    <width>640</width>
    <height>480</height>
    <multisamples>0</multisamples>
    <vsync>0</vsync>
    <fullscreen>0</fullscreen>
</config>
"""

FRAME_CASES = [
    ("a frame with nothing drawn", "empty", ["0", "0"]),
    ("100 quads, one call each", "quads100", ["100", "0"]),
    ("1,000 quads", "quads1000", ["1000", "0"]),
    ("1,000 quads, two per-call overrides", "quads1000_overrides", ["1000", "1"]),
    ("100 quads in 10 groups after a burst", "burst", ["100", "0"]),
]


def environment(args):
    env = dict(os.environ)
    env.update(GLIBC_TUNABLES=TUNABLES, ALSOFT_DRIVERS="null", NY_BENCH_WARMUP=str(args.warmup),
               NY_BENCH_FRAMES=str(args.frames))
    return env


def run(cmd, cwd, env, timeout=120):
    p = subprocess.run(["taskset", "-c", args.cpu] + cmd, cwd=cwd, env=env, capture_output=True, text=True,
                       timeout=timeout)
    values = dict(re.findall(r"^NY_BENCH (\S+) ?(\S*)$", p.stdout, re.M))
    if p.returncode != 0 or not values:
        sys.exit("failed: %s (exit %d)\n%s%s" % (" ".join(cmd), p.returncode, p.stdout[-2000:], p.stderr[-2000:]))
    return values


def time_to_first_frame(cmd, cwd, env):
    """Milliseconds from starting the program to its "first_frame" line."""
    started = time.monotonic()
    p = subprocess.Popen(["taskset", "-c", args.cpu] + cmd, cwd=cwd, env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)
    elapsed = None
    for line in p.stdout:
        if line.strip() == "NY_BENCH first_frame" and elapsed is None:
            elapsed = (time.monotonic() - started) * 1e3
    if p.wait() != 0 or elapsed is None:
        sys.exit("failed: %s (exit %d)" % (" ".join(cmd), p.returncode))
    return elapsed


def engine_dir():
    work = tempfile.mkdtemp(prefix="nybench-")
    data = os.path.join(work, "data")
    shutil.copytree(os.path.join(ROOT, "data"), data, ignore=shutil.ignore_patterns("logs", "screenshot.png"))
    for name in os.listdir(os.path.join(ROOT, "bench", "lua")):
        shutil.copy(os.path.join(ROOT, "bench", "lua", name), os.path.join(data, "lua", name))
    shutil.copy(os.path.join(ROOT, "bench", "shader", "quad.xml"), os.path.join(data, "shader", "quad.xml"))
    with open(os.path.join(data, "config.xml"), "w") as f:
        f.write(CONFIG)
    return work, data


def engine(data, scenario, env):
    shutil.copy(os.path.join(data, "lua", scenario + ".lua"), os.path.join(data, "lua", "main.lua"))
    return [args.engine or os.path.join(args.build, "nyengine")]


def gbench(name, env):
    cmd = [os.path.join(args.build, "bench", "bench_calls"), "--benchmark_filter=^%s(/|$)" % name,
           "--benchmark_format=json"]
    p = subprocess.run(["taskset", "-c", args.cpu] + cmd, env=env, capture_output=True, text=True, timeout=120)
    if p.returncode != 0:
        sys.exit("failed: %s\n%s" % (" ".join(cmd), p.stderr))
    result = json.loads(p.stdout)["benchmarks"][0]
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6}[result["time_unit"]]
    return result["real_time"] * scale  # nanoseconds per iteration


def ratio_interval(engine_values, baseline_values, level=0.95, resamples=2000):
    """The median of the rounds' ratios and its bootstrap interval over whole rounds."""
    rounds = [e / b for e, b in zip(engine_values, baseline_values)]
    ratio = statistics.median(rounds)
    if len(rounds) < 3:
        return ratio, ratio, ratio
    rng = random.Random(1)
    ratios = sorted(statistics.median(rng.choices(rounds, k=len(rounds))) for _ in range(resamples))
    tail = (1 - level) / 2
    return ratio, ratios[int(tail * resamples)], ratios[min(resamples - 1, int((1 - tail) * resamples))]


def decided(engine_values, baseline_values):
    _, low, high = ratio_interval(engine_values, baseline_values)
    return low > args.against or high < args.against


def alternate(measure_engine, measure_baseline, adaptive=True):
    engine_values, baseline_values = [], []
    limit = max(args.runs, args.max_runs or 0) if adaptive else args.runs
    for r in range(limit):
        if r >= args.runs and decided(engine_values, baseline_values):
            break
        order = [(measure_engine, engine_values), (measure_baseline, baseline_values)]
        if r % 2:
            order.reverse()
        for measure, values in order:
            values.append(measure())
    return engine_values, baseline_values


def main():
    env = environment(args)
    work, data = engine_dir()
    rows = []
    try:
        selected = lambda key: not args.only or key in args.only
        for title, scenario, baseline_args in FRAME_CASES:
            if not selected(scenario):
                continue
            e, b = alternate(
                lambda: float(run(engine(data, scenario, env), data, env)["frame_ms"]),
                lambda: float(run([os.path.join(args.build, "bench", "bench_baseline")] + baseline_args, data,
                                  env)["frame_ms"]))
            rows.append((title, "ms", e, b))
        if selected("startup"):
            e, b = alternate(lambda: time_to_first_frame(engine(data, "startup", env), data, env),
                             lambda: time_to_first_frame([os.path.join(args.build, "bench", "bench_baseline"),
                                                          "startup"], data, env))
            rows.append(("start-up to the first frame", "ms", e, b))
        if selected("message"):
            e, b = alternate(lambda: gbench("MessengerSend", env), lambda: gbench("Signals2Emit", env))
            rows.append(("message send vs Boost.Signals2 emit", "ns", e, b))
        if selected("luacalls"):
            calls = {}

            def lua_engine():
                values = run(engine(data, "luacalls", env), data, env)
                calls.setdefault("AddRenderCall", []).append(float(values["AddRenderCall_ns"]))
                calls.setdefault("RenderCallSetShader", []).append(float(values["RenderCallSetShader_ns"]))
                return 0.0

            _, b = alternate(lua_engine, lambda: gbench("LuaNoopCall", env) / 1e6, adaptive=False)
            for name in ("AddRenderCall", "RenderCallSetShader"):
                rows.append(("Lua: renderer.%s vs no-op C call" % name, "ns", calls[name], b))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print("%-42s %12s %12s %6s %12s %5s %12s %12s" % ("case", "engine med", "base med", "ratio", "95% interval",
                                                       "runs", "engine min", "base min"))
    for title, unit, e, b in rows:
        em, bm = statistics.median(e), statistics.median(b)
        ratio, low, high = ratio_interval(e, b)
        print("%-42s %9.3f %2s %9.3f %2s %6.2f %7.2f-%4.2f %5d %9.3f %2s %9.3f %2s" %
              (title, em, unit, bm, unit, ratio, low, high, min(len(e), len(b)), min(e), unit, min(b), unit))
        if args.verbose:
            print("    engine   " + " ".join("%.3f" % v for v in e))
            print("    baseline " + " ".join("%.3f" % v for v in b))
            if len(e) == len(b):
                print("    rounds   " + " ".join("%.3f" % (x / y) for x, y in zip(e, b)))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "plain"))
    parser.add_argument("--engine", help="the engine to time (default: nyengine of --build)")
    parser.add_argument("--runs", type=int, default=5, help="runs of each side per case")
    parser.add_argument("--max-runs", type=int, default=0,
                        help="go on after --runs until the ratio's interval excludes --against, up to this many")
    parser.add_argument("--against", type=float, default=1.2, help="the ratio that --max-runs decides against")
    parser.add_argument("--frames", type=int, default=300, help="frames timed per run")
    parser.add_argument("--warmup", type=int, default=30, help="first frames left out")
    parser.add_argument("--cpu", default="6", help="the one core every run is pinned to")
    parser.add_argument("--verbose", action="store_true", help="print every run's figure")
    parser.add_argument("only", nargs="*", help="cases to run (empty quads100 quads1000 quads1000_overrides "
                        "burst startup message luacalls); all by default")
    args = parser.parse_args()
    main()
