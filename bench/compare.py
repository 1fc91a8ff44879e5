#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times q8l beside the minimal GL program and, when installed, f3d, on the
same triangles (a .q8l scene and a binary STL file), as whole processes run
in interleaved rounds. Prints medians, ratios and peak memory as a Markdown
table. With --gui it adds the rows of the real window (bench/gui_bench.py:
frames a second of a drag, the full frame after the release, first picture
and memory), beside the minimal program's frames a second.

    bench/compare.py [--build build/dev] [--sizes 100000,1000000,4000000] [--rounds 9] [--gui]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BODIES = 143          # bodies of the comparison scenes
MANY_BODIES = 14286   # the same 1M triangles in small bodies
FRAMES = 10           # frames timed inside one frame_bench process (fewer above 1M triangles)


def run(command, stdout=subprocess.DEVNULL):
    """Wall seconds, peak resident MB and the output of one process."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=stdout, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    output = process.stdout.read().decode() if process.stdout else ""
    if process.returncode != 0:
        sys.exit(f"failed ({process.returncode}): {' '.join(command)}")
    return seconds, usage.ru_maxrss / 1024.0, output


def label(size):
    return f"{size // 1000000}M" if size >= 1000000 else f"{size // 1000}k"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build/dev")
    parser.add_argument("--sizes", default="100000,1000000,4000000")
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--gui", action="store_true", help="add the rows of the real window")
    parser.add_argument("--display", default=":64", help="the X display the window rows use")
    args = parser.parse_args()
    f3d = shutil.which("f3d")
    if f3d and not os.environ.get("DISPLAY"):
        # f3d needs an X display: one Xvfb for the whole run, so that its
        # start is not counted in any figure.
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable] + sys.argv)
    build = args.build
    q8l = os.path.join(build, "tools/q8l/q8l")
    minimal = os.path.join(build, "bench/minimal_render")
    frames = os.path.join(build, "bench/frame_bench")
    maker = os.path.join(build, "bench/make-bench-scene")
    sizes = [int(s) for s in args.sizes.split(",")]
    work = tempfile.mkdtemp(prefix="q8l-compare-")
    png = os.path.join(work, "out.png")

    scenes = {}
    for size in sizes:
        base = os.path.join(work, label(size))
        run([maker, str(size), str(BODIES), base])
        scenes[size] = base
    many = os.path.join(work, "1M-many")
    run([maker, "1000000", str(MANY_BODIES), many])

    # name -> command; every round runs each once, in this order.
    commands = {}
    for size, base in scenes.items():
        s = label(size)
        frames_here = str(FRAMES if size <= 1000000 else 3)
        commands[("render", s)] = [q8l, "render", base + ".q8l", "-o", png]
        commands[("minimal", s)] = [minimal, base + ".q8l", png]
        commands[("info", s)] = [q8l, "info", base + ".q8l"]
        commands[("info-stl", s)] = [q8l, "info", base + ".stl"]
        commands[("read", s)] = [frames, base + ".q8l", "read", "1"]
        commands[("steady", s)] = [frames, base + ".q8l", "steady", frames_here]
        commands[("steady-buffers", s)] = [frames, base + ".q8l", "steady-buffers", frames_here]
        commands[("minimal-frame", s)] = [frames, base + ".q8l", "minimal", frames_here]
        commands[("minimal-two-sided", s)] = [frames, base + ".q8l", "minimal-two-sided", frames_here]
        commands[("minimal-as-scene", s)] = [frames, base + ".q8l", "minimal-as-scene", frames_here]
        if f3d:
            commands[("f3d", s)] = [f3d, "--output", png, "--resolution", "1024,768", base + ".stl"]
            commands[("f3d-load", s)] = [f3d, "--no-render", base + ".stl"]
    commands[("steady", "1M-many")] = [frames, many + ".q8l", "steady", str(FRAMES)]
    one_million = scenes.get(1000000)
    if one_million:
        commands[("drag", "1M")] = [frames, one_million + ".q8l", "drag", str(2 * FRAMES)]
    # Above "MaxObj" (1000) objects a drag draws every "MaxEvery"-th (10th) body.
    commands[("drag", "1M-many")] = [frames, many + ".q8l", "drag", str(2 * FRAMES)]

    wall = {k: [] for k in commands}
    peak = {k: [] for k in commands}
    inner = {k: [] for k in commands}  # milliseconds a frame, printed by frame_bench
    for _ in range(args.rounds):
        for key, command in commands.items():
            seconds, mb, output = run(command, stdout=subprocess.PIPE)
            wall[key].append(seconds)
            peak[key].append(mb)
            if output.strip():
                try:
                    inner[key].append(float(output.split()[0]))
                except ValueError:
                    pass
    shutil.rmtree(work, ignore_errors=True)

    def med(table, key):
        return statistics.median(table[key]) if key in table and table[key] else None

    def ratio(a, b):
        return f"{a / b:.2f}" if a is not None and b else "–"

    names = [label(s) for s in sizes]
    rows = []
    rows.append(("first PNG, whole process: `q8l render` ÷ `f3d --output`",
                 [ratio(med(wall, ("render", n)), med(wall, ("f3d", n))) for n in names]))
    rows.append(("first PNG ÷ the minimal GL program",
                 [ratio(med(wall, ("render", n)), med(wall, ("minimal", n))) for n in names]))
    rows.append(("load only: `q8l info` ÷ `f3d --no-render`",
                 [ratio(med(wall, ("info", n)), med(wall, ("f3d-load", n))) for n in names]))
    rows.append(("opening the same triangles as binary STL ÷ as `.q8l`: `q8l info`",
                 [ratio(med(wall, ("info-stl", n)), med(wall, ("info", n))) for n in names]))
    rows.append(("load ÷ reading the `.q8l` file",
                 [ratio(med(wall, ("info", n)), med(wall, ("read", n))) for n in names]))
    rows.append(("peak memory of `q8l render` (MB) vs f3d",
                 [f"{med(peak, ('render', n)):.0f} vs " +
                  (f"{med(peak, ('f3d', n)):.0f}" if med(peak, ("f3d", n)) else "–") for n in names]))
    rows.append(("steady frame ÷ the minimal program, back faces culled",
                 [ratio(med(inner, ("steady", n)), med(inner, ("minimal-frame", n))) for n in names]))
    rows.append(("steady frame ÷ the minimal program, both sides lit",
                 [ratio(med(inner, ("steady", n)), med(inner, ("minimal-two-sided", n))) for n in names]))
    rows.append(("steady frame ÷ the minimal program lit as the scene",
                 [ratio(med(inner, ("steady", n)), med(inner, ("minimal-as-scene", n))) for n in names]))
    rows.append(("steady frame with the bodies always in buffer objects ÷ where the renderer suits",
                 [ratio(med(inner, ("steady-buffers", n)), med(inner, ("steady", n))) for n in names]))
    rows.append(("peak memory of those steady frames (MB)",
                 [f"{med(peak, ('steady-buffers', n)):.0f} vs {med(peak, ('steady', n)):.0f}" for n in names]))
    many_ratio = ratio(med(inner, ("steady", "1M-many")), med(inner, ("steady", "1M")))
    rows.append((f"steady frame, 1M triangles in {MANY_BODIES} bodies ÷ in {BODIES} bodies",
                 [many_ratio if n == "1M" else "" for n in names]))
    def per_second(key):
        value = med(inner, key)
        return f"{1000.0 / value:.1f}" if value else "–"

    rows.append((f"frames a second while a drag turns the 1M scene ({BODIES} bodies, not thinned)",
                 [per_second(("drag", "1M")) if n == "1M" else "" for n in names]))
    rows.append((f"the same in {MANY_BODIES} bodies (thinned to every 10th body)",
                 [per_second(("drag", "1M-many")) if n == "1M" else "" for n in names]))
    rows.append(("frames a second of the minimal program, both sides lit",
                 [per_second(("minimal-two-sided", n)) for n in names]))

    print("| figure | " + " | ".join(names) + " |")
    print("|---|" + "---|" * len(names))
    for title, cells in rows:
        print(f"| {title} | " + " | ".join(cells) + " |")
    print()
    print("medians of", args.rounds, "interleaved rounds; seconds:")
    for key in commands:
        extra = f", {med(inner, key):.1f} ms a frame" if med(inner, key) is not None else ""
        print(f"  {key[0]:>14} {key[1]:>8}: {med(wall, key):.3f} s, {med(peak, key):.0f} MB{extra}")
    if not f3d:
        print("f3d is not installed: its columns are empty")
    if args.gui:
        print_gui_rows(args, sizes, inner, med)


def print_gui_rows(args, sizes, inner, med):
    """The real window's rows, through the program and its frame log."""
    import gui_bench

    names = [n for n, (triangles, _) in gui_bench.SCENES.items()
             if triangles in sizes and (n != "1M-many" or 1000000 in sizes)]
    results = gui_bench.measure(args.build, args.display, names)
    columns, table = gui_bench.rows(results)
    minimal = []
    for n in columns:
        ms = med(inner, ("minimal-two-sided", label(results[n]["triangles"])))
        minimal.append(f"{1000.0 / ms:.1f}" if ms and n != "1M-many" else "")
    table.insert(1, ("frames a second of the minimal program drawing every triangle", minimal))
    print()
    print("| the real window | " + " | ".join(
        f"{n} ({results[n]['bodies']} bodies)" for n in columns) + " |")
    print("|---|" + "---|" * len(columns))
    for title, cells in table:
        print(f"| {title} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
