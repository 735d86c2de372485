#!/usr/bin/env python3
"""Traces the engine and its baseline with apitrace and compares what reaches the driver in one
timed frame; bench/trace.sh builds the programs and calls this.

For each frame case (as in bench/run.py) both sides run under `apitrace trace` with the same
warm-up; the frame right after the warm-up (the calls after the warm-up's last glXSwapBuffers up
to the next one) is taken from each trace and compared call by call, after ARB and core names of
one entry point are made alike and object names are numbered by first use. Printed per case:

- the window format: the request each side hands glXChooseFBConfig, the configuration it takes
  and that configuration's buffers (queried from the X server the traces ran on);
- the GL state at the start of the frame that differs between the sides (glretrace -D);
- the calls of the frame: counts per entry point and the difference of the two call lists.

The traces stay in build/trace/ for a closer look (`apitrace dump`, `qapitrace`)."""
import argparse, collections, ctypes, difflib, json, os, re, shutil, subprocess, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run as bench  # noqa: E402  (the benchmark's data directory and cases)

ROOT = bench.ROOT

# Entry points that are one function under two names.
ALIASES = {"glUseProgramObjectARB": "glUseProgram", "glCreateProgramObjectARB": "glCreateProgram",
           "glGetUniformLocationARB": "glGetUniformLocation"}
# Argument names that differ between the ARB and the core form of one entry point.
ARG_NAMES = {"programObj": "program", "containerObj": "program"}
# Object kinds whose names are numbered by first use, so that "program 19" and "program 1" compare alike.
OBJECT_ARGS = ("program", "buffer", "texture", "framebuffer", "renderbuffer")
# State that depends on the framebuffer of the replaying window, not on the traced program.
REPLAY_FRAMEBUFFER = re.compile(r"^GL_(RED|GREEN|BLUE|ALPHA|DEPTH|STENCIL|ACCUM_\w+|INDEX)_BITS$|"
                                r"^GL_(SAMPLES|SAMPLE_BUFFERS|DOUBLEBUFFER|STEREO|DRAW_BUFFER\d*|READ_BUFFER|"
                                r"IMPLEMENTATION_COLOR_READ_\w+)$")

CALL = re.compile(r"^(\d+) (\w+)\((.*)$")


def parse_dump(text):
    """The calls of an `apitrace dump` as [call number, name, rest of the text]."""
    calls = []
    for line in text.splitlines():
        m = CALL.match(line)
        if m:
            calls.append([int(m.group(1)), m.group(2), "(" + m.group(3)])
        elif calls:
            calls[-1][2] += "\n" + line
    return calls


def frame(calls, number):
    """The calls of frame `number` (1 = up to the first glXSwapBuffers), its swap included."""
    swaps = [i for i, c in enumerate(calls) if c[1] == "glXSwapBuffers"]
    if len(swaps) < number:
        sys.exit("the trace holds only %d frames" % len(swaps))
    first = swaps[number - 2] + 1 if number > 1 else 0
    return calls[first:swaps[number - 1] + 1]


def normalise(calls):
    names = {}
    out = []
    for _, name, rest in calls:
        name = ALIASES.get(name, name)
        if name.startswith("gl") and not name.startswith("glX"):
            name = re.sub(r"(ARB|EXT)$", "", name)
        for old, new in ARG_NAMES.items():
            rest = rest.replace(old + " = ", new + " = ")
        rest = re.sub(r"0x[0-9a-f]+", "0x_", rest)
        rest = re.sub(r"(drawable|draw|read|win) = \d+", r"\1 = _", rest)

        def rename(m):
            kind, value = m.group(1), m.group(2)
            if value == "0":
                return m.group(0)
            key = (kind, value)
            if key not in names:
                names[key] = "%s%d" % (kind[0].upper(), sum(1 for k in names if k[0] == kind) + 1)
            return "%s = %s" % (kind, names[key])

        rest = re.sub(r"\b(%s) = (\d+)" % "|".join(OBJECT_ARGS), rename, rest)
        # glUniform4f(location, v0..v3) and glUniform4fv(location, 1, {..}) carry one value alike.
        m = re.match(r"\(location = (\d+), v0 = ([^,]+), v1 = ([^,]+), v2 = ([^,]+), v3 = ([^)]+)\)$", rest)
        if name == "glUniform4f" and m:
            name, rest = "glUniform4fv", "(location = %s, count = 1, value = {%s})" % (
                m.group(1), ", ".join(m.group(i) for i in range(2, 6)))
        out.append(name + rest)
    return out


def collapse(lines):
    """Runs of one line as (count, line)."""
    runs = []
    for line in lines:
        if runs and runs[-1][1] == line:
            runs[-1][0] += 1
        else:
            runs.append([1, line])
    return runs


def show(prefix, lines, limit=12):
    runs = collapse(lines)
    for count, line in runs[:limit]:
        print("    %s %s%s" % (prefix, "%d x " % count if count > 1 else "", line.split("\n")[0]))
    if len(runs) > limit:
        print("    %s ... %d more calls" % (prefix, sum(c for c, _ in runs[limit:])))


def compare_calls(engine, baseline):
    ne, nb = normalise(engine), normalise(baseline)
    print("  calls in the frame: engine %d, baseline %d" % (len(ne), len(nb)))
    counts_e = collections.Counter(line.split("(")[0] for line in ne)
    counts_b = collections.Counter(line.split("(")[0] for line in nb)
    print("    %-34s %8s %8s" % ("entry point", "engine", "baseline"))
    for name in sorted(set(counts_e) | set(counts_b), key=lambda n: (-max(counts_e[n], counts_b[n]), n)):
        mark = "" if counts_e[name] == counts_b[name] else "   <- differs"
        print("    %-34s %8d %8d%s" % (name, counts_e[name], counts_b[name], mark))
    print("  difference of the call lists (- engine only, + baseline only, = alike):")
    matcher = difflib.SequenceMatcher(None, ne, nb, autojunk=False)
    for tag, i1, i2, j1, j2 in matcher.get_opcodes():
        if tag == "equal":
            print("    = %d calls alike (%s)" % (i2 - i1, ", ".join(
                "%d %s" % (c, n) for n, c in collections.Counter(l.split("(")[0] for l in ne[i1:i2]).most_common(4))))
            continue
        if i2 > i1:
            show("-", ne[i1:i2])
        if j2 > j1:
            show("+", nb[j1:j2])


def state_at(trace, call, work):
    """The GL state before `call` as glretrace -D reports it (replayed on the current display)."""
    out = os.path.join(work, os.path.basename(trace) + ".state.json")
    with open(out, "w") as f:
        subprocess.run(["glretrace", "-D", str(call), trace], stdout=f, stderr=subprocess.DEVNULL, timeout=600,
                       check=True)
    with open(out, encoding="utf-8", errors="replace") as f:
        return json.loads(f.read(), strict=False)


def compare_state(engine, baseline):
    pe, pb = engine.get("parameters", {}), baseline.get("parameters", {})
    differing = [k for k in sorted(set(pe) | set(pb)) if pe.get(k) != pb.get(k) and not REPLAY_FRAMEBUFFER.match(k)]
    print("  GL state at the start of the frame that differs (engine | baseline):")
    for k in differing:
        print("    %-34s %s | %s" % (k, pe.get(k), pb.get(k)))
    if not differing:
        print("    none")
    ue, ub = engine.get("uniforms", {}), baseline.get("uniforms", {})
    if ue != ub:
        print("    uniforms of the current program: %s | %s" % (ue, ub))


class Glx:
    """Attributes of a frame-buffer configuration by id, asked of the current X server."""
    NAMES = [("GLX_FBCONFIG_ID", 0x8013), ("red", 8), ("green", 9), ("blue", 10), ("alpha", 11),
             ("depth", 12), ("stencil", 13), ("sample buffers", 100000), ("samples", 100001),
             ("double buffer", 5), ("visual", 0x800B)]

    def __init__(self):
        try:
            x11 = ctypes.CDLL("libX11.so.6")
            self.gl = ctypes.CDLL("libGL.so.1")
        except OSError:
            self.display = None
            return
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.display = x11.XOpenDisplay(None)
        self.gl.glXGetFBConfigs.restype = ctypes.POINTER(ctypes.c_void_p)
        self.gl.glXGetFBConfigs.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
        self.gl.glXGetFBConfigAttrib.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int,
                                                 ctypes.POINTER(ctypes.c_int)]

    def describe(self, config_id):
        if not self.display or config_id is None:
            return "?"
        count = ctypes.c_int()
        configs = self.gl.glXGetFBConfigs(self.display, 0, ctypes.byref(count))
        for i in range(count.value):
            values = {}
            for name, attribute in self.NAMES:
                v = ctypes.c_int()
                self.gl.glXGetFBConfigAttrib(self.display, configs[i], attribute, ctypes.byref(v))
                values[name] = v.value
            if values["GLX_FBCONFIG_ID"] == config_id:
                return ", ".join("%s %d" % (n, values[n]) for n, _ in self.NAMES[1:-1]) + \
                    ", visual 0x%x" % values["visual"]
        return "not found"


def window_format(calls):
    requests = [c[2] for c in calls if c[1] == "glXChooseFBConfig"]
    request = next((r for r in requests if "GLX_FBCONFIG_ID" not in r), "?")
    request = re.sub(r"^\(dpy = \w+, screen = \d+, attribList = ", "", request)
    request = re.sub(r", nitems = .*$", "", request, flags=re.S)
    chosen = None
    for r in requests:
        m = re.search(r"GLX_FBCONFIG_ID, (\d+)", r)
        if m:
            chosen = int(m.group(1))
    context = next((c[1] for c in calls if c[1].startswith("glXCreate") and "Context" in c[1]), "?")
    drawable = "GLX window" if any(c[1] == "glXCreateWindow" for c in calls) else "X window"
    return request, chosen, context, drawable


def trace(cmd, cwd, env, out):
    if os.path.exists(out):
        os.remove(out)
    p = subprocess.run(["taskset", "-c", args.cpu, "apitrace", "trace", "--api", "gl", "-o", out] + cmd, cwd=cwd,
                       env=env, capture_output=True, text=True, timeout=300)
    if p.returncode != 0 or not os.path.exists(out):
        sys.exit("failed: %s (exit %d)\n%s" % (" ".join(cmd), p.returncode, p.stderr[-2000:]))
    dump = subprocess.run(["apitrace", "dump", "--color=never", out], capture_output=True, text=True, check=True)
    return parse_dump(dump.stdout)


def main():
    out_dir = os.path.join(args.build, "trace")
    os.makedirs(out_dir, exist_ok=True)
    env = dict(os.environ)
    env.update(GLIBC_TUNABLES=bench.TUNABLES, ALSOFT_DRIVERS="null", NY_BENCH_WARMUP=str(args.warmup),
               NY_BENCH_FRAMES="3")
    work, data = bench.engine_dir()
    glx = Glx()
    number = args.warmup + 1  # the first timed frame
    try:
        for title, scenario, baseline_args in bench.FRAME_CASES:
            if args.only and scenario not in args.only:
                continue
            print("== %s (%s): frame %d of each side" % (title, scenario, number))
            shutil.copy(os.path.join(data, "lua", scenario + ".lua"), os.path.join(data, "lua", "main.lua"))
            et = os.path.join(out_dir, scenario + "-engine.trace")
            bt = os.path.join(out_dir, scenario + "-baseline.trace")
            engine_calls = trace([os.path.join(args.build, "nyengine")], data, env, et)
            baseline_calls = trace([os.path.join(args.build, "bench", "bench_baseline")] + baseline_args, data,
                                   env, bt)
            print("  window format:")
            for side, calls in (("engine", engine_calls), ("baseline", baseline_calls)):
                request, chosen, context, drawable = window_format(calls)
                print("    %-8s request %s" % (side, request))
                print("    %-8s config %s (%s); %s, drawn through a %s" % (
                    "", chosen, glx.describe(chosen), context, drawable))
            ef, bf = frame(engine_calls, number), frame(baseline_calls, number)
            if not args.no_state:
                compare_state(state_at(et, ef[0][0], out_dir), state_at(bt, bf[0][0], out_dir))
            compare_calls(ef, bf)
            print()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "plain"))
    parser.add_argument("--warmup", type=int, default=30, help="frames before the compared one")
    parser.add_argument("--cpu", default="7", help="the core the traced programs are pinned to")
    parser.add_argument("--no-state", action="store_true", help="skip the replayed state comparison")
    parser.add_argument("only", nargs="*",
                        help="cases (empty quads100 quads1000 quads1000_overrides burst); all by default")
    args = parser.parse_args()
    main()
