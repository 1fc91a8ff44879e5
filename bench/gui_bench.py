#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the real Q8Orvi window with its frame log (Q8ORVI_FRAME_LOG):
frames a second while a 3-second left-button drag turns a scene (mouse events
every 10 ms, as xdotool sends them), how soon the full frame follows the
button's release, the first picture and peak memory against `q8l render` of
the same scene as whole processes. Runs its own Xvfb (1280x1024) with
openbox; the window is left as the program opens it.

    bench/gui_bench.py [--build build/default] [--display :64] [--scenes 1M,4M,1M-many]

Needs Xvfb, openbox and xdotool. Prints a Markdown table.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# name -> (triangles, bodies)
SCENES = {"1M": (1000000, 143), "4M": (4000000, 572), "1M-many": (1000000, 14286)}
DRAG_SECONDS = 3.0
STEP_SECONDS = 0.01


def wait_for(predicate, timeout, step=0.01):
    end = time.perf_counter() + timeout
    while time.perf_counter() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return None


def read_log(path):
    frames = []
    try:
        with open(path) as f:
            for line in f:
                fields = line.split()
                if len(fields) == 4:
                    frames.append((float(fields[0]), float(fields[1]), int(fields[2]), int(fields[3])))
    except FileNotFoundError:
        pass
    return frames


def peak_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return None


def render_once(q8l, scene, png):
    """Wall seconds and peak MB of one `q8l render`."""
    start = time.perf_counter()
    process = subprocess.Popen([q8l, "render", scene, "-o", png], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"q8l render failed on {scene}")
    return time.perf_counter() - start, usage.ru_maxrss / 1024.0


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()


def drag_command(x, y):
    """One xdotool process that presses, moves every 10 ms for 3 s and releases."""
    steps = int(DRAG_SECONDS / STEP_SECONDS)
    command = ["xdotool", "mousemove", str(x), str(y), "mousedown", "1"]
    for i in range(steps):
        # Back and forth, 3 pixels a step: the scene turns to and fro.
        dx = 3 if (i // 50) % 2 == 0 else -3
        command += ["mousemove_relative", "--", str(dx), "0", "sleep", str(STEP_SECONDS)]
    command += ["mouseup", "1"]
    return command


def measure_window(viewer, scene, work, env, settle, keep_log=None):
    """First picture (s), drag frames a second, full frame after release (s),
    peak MB and the frames of the drag of one run of the viewer."""
    log = os.path.join(work, "frames.log")
    if os.path.exists(log):
        os.remove(log)
    run_env = dict(env, Q8ORVI_FRAME_LOG=log)
    started = time.perf_counter()
    process = subprocess.Popen([viewer, scene], env=run_env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        if not wait_for(lambda: read_log(log), 300):
            sys.exit(f"no frame logged for {scene}")
        first = time.perf_counter() - started
        # The simplified levels are made in the background after the first picture.
        time.sleep(settle)
        window = wait_for(lambda: xdotool("search", "--onlyvisible", "--pid", str(process.pid)).split(), 30)
        if not window:
            sys.exit("the viewer's window did not show")
        geometry = dict(line.split("=") for line in
                        xdotool("getwindowgeometry", "--shell", window[-1]).splitlines() if "=" in line)
        x = int(geometry["X"]) + int(geometry["WIDTH"]) // 2
        y = int(geometry["Y"]) + int(geometry["HEIGHT"]) // 2
        subprocess.run(["xdotool", "mousemove", str(x), str(y)])
        time.sleep(0.5)
        down = (time.perf_counter() - started) * 1000
        subprocess.run(drag_command(x, y))
        up = (time.perf_counter() - started) * 1000
        time.sleep(3)
        memory = peak_mb(process.pid)
    finally:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    frames = read_log(log)
    if keep_log:
        shutil.copy(log, keep_log)
    during = [f for f in frames if down <= f[0] <= up]
    fps = len(during) / ((up - down) / 1000) if up > down else 0
    # Once the input stops nothing moves, so the last frame is the full one
    # that followed the release.
    last = frames[-1] if frames else None
    full = max(last[0] - up, 0) / 1000 if last and last[0] > down else None
    return first, fps, full, memory, during


def start_display(display):
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=display)
    if not wait_for(lambda: subprocess.run(["xdotool", "getmouselocation"], env=env,
                                           capture_output=True).returncode == 0, 10, 0.1):
        xvfb.kill()
        sys.exit(f"Xvfb did not start on {display}")
    openbox = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    time.sleep(1)
    return xvfb, openbox, env


def measure(build, display, names, settle_per_million=2.0):
    """Rows of figures per scene name, as a dict."""
    viewer = os.path.join(build, "desktop/Q8Orvi")
    q8l = os.path.join(build, "tools/q8l/q8l")
    maker = os.path.join(build, "bench/make-bench-scene")
    work = tempfile.mkdtemp(prefix="q8orvi-gui-")
    xvfb, openbox, env = start_display(display)
    os.environ["DISPLAY"] = display
    env["XDG_CONFIG_HOME"] = os.path.join(work, "config")
    results = {}
    try:
        for name in names:
            triangles, bodies = SCENES[name]
            base = os.path.join(work, name)
            subprocess.run([maker, str(triangles), str(bodies), base], check=True, stdout=subprocess.DEVNULL)
            scene = base + ".q8l"
            render_seconds, render_mb = render_once(q8l, scene, os.path.join(work, "out.png"))
            first, fps, full, memory, during = measure_window(
                viewer, scene, work, env, 1.0 + settle_per_million * triangles / 1e6)
            drawn = sorted(f[2] for f in during)
            results[name] = {
                "triangles": triangles, "bodies": bodies, "fps": fps, "full": full,
                "first": first, "render": render_seconds, "memory": memory, "render_mb": render_mb,
                "median_drawn": drawn[len(drawn) // 2] if drawn else 0,
                "median_ms": sorted(f[1] for f in during)[len(during) // 2] if during else 0,
            }
            os.remove(scene)
            os.remove(base + ".stl")
    finally:
        openbox.terminate()
        xvfb.terminate()
        openbox.wait()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    return results


def rows(results):
    def cell(name, text):
        return text(results[name]) if name in results else "–"

    names = list(results)
    table = [
        ("frames a second while a 3 s drag turns the scene (frame log)", lambda r: f"{r['fps']:.1f}"),
        ("median triangles drawn a frame during the drag", lambda r: f"{r['median_drawn']:,}"),
        ("median ms drawing a frame during the drag", lambda r: f"{r['median_ms']:.1f}"),
        ("full frame after the release (s)", lambda r: f"{r['full']:.2f}" if r["full"] is not None else "none"),
        ("first picture in the window ÷ `q8l render` (whole processes)",
         lambda r: f"{r['first']:.2f} s ÷ {r['render']:.2f} s = {r['first'] / r['render']:.2f}"),
        ("peak memory, viewer turned ÷ `q8l render` (MB)",
         lambda r: f"{r['memory']:.0f} ÷ {r['render_mb']:.0f} = {r['memory'] / r['render_mb']:.2f}"
         if r["memory"] else "–"),
    ]
    return names, [(title, [cell(n, text) for n in names]) for title, text in table]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build/default")
    parser.add_argument("--display", default=":64")
    parser.add_argument("--scenes", default="1M,4M,1M-many")
    args = parser.parse_args()
    for tool in ("Xvfb", "openbox", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed")
    results = measure(args.build, args.display, args.scenes.split(","))
    names, table = rows(results)
    print("| figure | " + " | ".join(
        f"{n} ({results[n]['bodies']} bodies)" for n in names) + " |")
    print("|---|" + "---|" * len(names))
    for title, cells in table:
        print(f"| {title} | " + " | ".join(cells) + " |")
    with open("/proc/loadavg") as f:
        print("\nload averages at the end:", " ".join(f.read().split()[:3]))


if __name__ == "__main__":
    main()
