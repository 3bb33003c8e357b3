#!/usr/bin/env python3
"""The game's renderer against SDL_Renderer, SFML and Allegro 5 on the game's own scene.

Starts the four programs, each with a window of the game's size on one X display large
enough to show all four side by side, has the game fill its peak scene (then the same mix
scaled to more quads) and hand the quads it drew to the peers, checks every peer's picture
against the game's, and times frames of each in short blocks taken in turn, so load from
elsewhere on the machine falls on all alike. Prints a table and writes the frame times
against the quad count as a PNG plot through gnuplot.

  RenderPeers.py BUILD_DIR OUT_PNG [--rounds N] [--sizes 0,1000,5000,10000]
                 [--steps] [--before OTHER_velm_render_bench]

--steps adds the game's renderer with its quads drawn one call each (gathering off);
--before adds another build of the game's side (an earlier commit's), to see what a
change gained, measured in the same turns; its window goes right of the others, so the
display must then be 4320 x 1800.

Run in a folder that sees the game's data (Assets/, assets/), under an X display of at
least 2880 x 1800.
"""

import argparse
import math
import os
import subprocess
import sys
import tempfile

PEERS = ["sdl-copy", "sfml-sprite", "sfml-array", "sdl-geometry", "sfml-atlas", "allegro-held"]
NAMES = {
    "ours": "Velm Tovrin renderer",
    "ours-single": "  same, a draw call a quad",
    "before": "  the build given as before",
    "sdl-copy": "SDL_Renderer, CopyEx each",
    "sfml-sprite": "SFML, one sf::Sprite each",
    "sfml-array": "SFML, sf::VertexArray a run",
    "sdl-geometry": "SDL_RenderGeometry, atlas",
    "sfml-atlas": "SFML, one VertexArray, atlas",
    "allegro-held": "Allegro 5, held drawing, atlas",
}
# A peer's picture may miss at most this share of the game's pixels (see MissingShare). SFML
# samples the slimes' health bars, 20-texel images squashed to two or three pixels, on other
# rows than GL does with the same quad: 0.2 % of the peak scene, 0.9 % at 5,000 quads.
TOLERATED_MISS = 0.025
FRAME_60 = 1000.0 / 60.0


class Program:
    def __init__(self, command):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if not answer or answer.startswith("error"):
            raise SystemExit(f"{line!r}: {answer or 'no answer'}")
        return answer

    def close(self):
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        self.process.wait(timeout=60)


def load():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def summarise(times):
    times = sorted(times)
    at = lambda q: times[max(0, math.ceil(q * len(times)) - 1)]
    return {"fps": 1000.0 * len(times) / sum(times), "median": at(0.5), "p99": at(0.99), "frames": len(times)}


def at_60(points):
    """The quad count at which a renderer's median frame takes 1/60 s, by log-log
    interpolation between the measured sizes; None when it is slower even at the smallest."""
    points = sorted(points)
    if points[0][1] > FRAME_60:
        return None
    for (n0, t0), (n1, t1) in zip(points, points[1:]):
        if t0 <= FRAME_60 <= t1:
            k = (math.log(FRAME_60) - math.log(t0)) / (math.log(t1) - math.log(t0))
            return math.exp(math.log(n0) + k * (math.log(n1) - math.log(n0)))
    return float("inf")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("plot")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--sizes", default="0,1000,5000,10000")
    parser.add_argument("--steps", action="store_true")
    parser.add_argument("--before")
    args = parser.parse_args()
    global RENDERERS
    RENDERERS = ["ours"] + (["ours-single"] if args.steps else []) + (["before"] if args.before else []) + PEERS
    sizes = [int(s) for s in args.sizes.split(",")]
    work = tempfile.mkdtemp(prefix="velm-peers-")

    bench = os.path.join(args.build, "bench")
    programs = {
        "ours": Program([os.path.join(bench, "velm_render_bench"), "--serve", "0", "0"]),
        "sdl": Program([os.path.join(bench, "velm_peer_sdl"), "1440", "0"]),
        "sfml": Program([os.path.join(bench, "velm_peer_sfml"), "0", "900"]),
        "allegro": Program([os.path.join(bench, "velm_peer_allegro"), "1440", "900"]),
    }
    if args.before:
        programs["before"] = Program([args.before, "--serve", "2880", "0"])

    def use(renderer):
        for peer in ("sdl", "sfml", "allegro"):
            if renderer.startswith(peer + "-"):
                programs[peer].ask("mode " + renderer.split("-")[1])
                return programs[peer]
        if renderer.startswith("ours"):
            programs["ours"].ask("batch " + ("off" if renderer == "ours-single" else "on"))
            return programs["ours"]
        return programs[renderer]

    results = []
    try:
        for size in sizes:
            scene = os.path.join(work, f"scene-{size}.txt")
            quads, skipped = (int(x) for x in programs["ours"].ask(f"fill {size} {scene}").split()[1:3])
            for peer in ("sdl", "sfml", "allegro"):
                programs[peer].ask("scene " + scene)
            if args.before:
                programs["before"].ask(f"fill {size} {os.path.join(work, 'before-scene.txt')}")

            shots = {}
            for renderer in RENDERERS:
                shots[renderer] = os.path.join(work, f"{renderer}-{size}.png")
                use(renderer).ask("shot " + shots[renderer])
            misses = {"ours": 0.0}
            for renderer in RENDERERS[1:]:
                misses[renderer] = float(programs["ours"].ask(f"compare {shots['ours']} {shots[renderer]}").split()[1])

            # Fewer frames a block for the bigger scenes, whose frames are long.
            block = max(2, min(10, round(30000 / (quads + 2000))))
            for renderer in RENDERERS:
                use(renderer).ask("run 3")
            times = {r: [] for r in RENDERERS}
            load_before = load()
            for round_ in range(args.rounds):
                order = RENDERERS[round_ % len(RENDERERS):] + RENDERERS[: round_ % len(RENDERERS)]
                for renderer in order:
                    times[renderer] += [float(t) for t in use(renderer).ask(f"run {block}").split()]
            load_after = load()
            for renderer in RENDERERS:
                stats = summarise(times[renderer])
                stats.update(renderer=renderer, size=size, quads=quads, skipped=skipped, miss=misses[renderer],
                             load=(load_before, load_after))
                results.append(stats)
    finally:
        for program in programs.values():
            program.close()

    report(results, sizes, args.plot, work)


def report(results, sizes, plot, work):
    rows = {(r["renderer"], r["size"]): r for r in results}
    failed = []
    print("renderer against its peers (frame = draw, swap, glFinish; 1440x900, 4x MSAA, no vsync)")
    header = f"{'renderer':<30} {'quads':>6} {'fps':>7} {'median ms':>10} {'p99 ms':>8} {'vs fastest peer':>16} {'picture miss':>13}"
    print(header)
    for size in sizes:
        fastest = max(rows[(r, size)]["fps"] for r in PEERS)
        for renderer in RENDERERS:
            r = rows[(renderer, size)]
            ratio = f"{100 * r['fps'] / fastest:.1f} %" if renderer not in PEERS else ""
            print(f"{NAMES[renderer]:<30} {r['quads']:>6} {r['fps']:>7.1f} {r['median']:>10.2f} {r['p99']:>8.2f}"
                  f" {ratio:>16} {100 * r['miss']:>12.2f}%")
            if r["miss"] > TOLERATED_MISS:
                failed.append(f"{renderer} at {r['quads']} quads misses {100 * r['miss']:.2f} % of the picture")
        r = rows[("ours", size)]
        print(f"  ({r['frames']} frames each; load average {r['load'][0]:.1f} before, {r['load'][1]:.1f} after"
              + (f"; {r['skipped']} draws without an image left out" if r["skipped"] else "") + ")")
    print("quads each holds at 60 fps (median frame <= 16.7 ms, log-log interpolation between the sizes):")
    for renderer in RENDERERS:
        points = sorted((rows[(renderer, s)]["quads"], rows[(renderer, s)]["median"]) for s in sizes)
        n = at_60(points)
        if n is None:
            text = f"none: {points[0][1]:.1f} ms at {points[0][0]} quads"
        elif math.isinf(n):
            text = f"more than {max(q for q, _ in points)}"
        else:
            text = f"about {n:.0f}"
        print(f"  {NAMES[renderer]:<30} {text}")

    data = os.path.join(work, "plot.dat")
    with open(data, "w") as f:
        for renderer in RENDERERS:
            f.write(f"# {renderer}\n")
            for size in sizes:
                r = rows[(renderer, size)]
                f.write(f"{r['quads']} {r['median']:.3f} {r['p99']:.3f}\n")
            f.write("\n\n")
    lines = ", ".join(
        f"'{data}' index {i} using 1:2 with linespoints lw 2 pt 7 title '{NAMES[r]}'" for i, r in enumerate(RENDERERS))
    script = f"""
set terminal png size 900,560 noenhanced
set output '{plot}'
set title 'Frame time against quads drawn (1440x900, 4x MSAA, Mesa llvmpipe)'
set xlabel 'quads drawn a frame'
set ylabel 'median frame time (ms)'
set logscale xy
set grid
set key top left
plot {lines}, {FRAME_60:.3f} with lines dt 2 lc rgb 'gray' title '60 fps'
"""
    subprocess.run(["gnuplot"], input=script, text=True, check=True)
    print(f"plot: {plot}")
    if failed:
        raise SystemExit("pictures differ: " + "; ".join(failed))


if __name__ == "__main__":
    main()
