#!/usr/bin/env python3
"""Puts plausible faults into the code one at a time and sees whether the tests catch them.

Each mutant in mutants.txt names a file, a text found in it exactly once, its replacement, and
the test programs (ctest names: engine, game, app...) that should fail with it. For each one
the tool writes the change, builds only those programs (and the game or the bot where a
program runs them), runs them with a time limit, and writes the file back as it was, also
when the run is interrupted. It prints one line per mutant, then the kill rate by area.

Outcomes: killed (a program failed or ran out of time), survived (every program passed),
equivalent (it passed, and its entry says why that is no fault: it is left out of the rate),
"pattern not found" (the text is not in the file, or not exactly once: the list has fallen
behind the code), "does not build" (neither killed nor survived: the compiler refused it).

    tools/mutate/mutate.py [--list | --check] [--no-baseline] [--area AREA]... [NAME...]

Run from a worktree of its own: it edits the files there, builds in build/ (JOBS at a time)
and needs an X display (scripts/mutate gives it a virtual one).
"""

import argparse
import json
import os
import signal
import subprocess
import sys
import time
from collections import OrderedDict
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LIST = Path(__file__).resolve().parent / "mutants.txt"
BUILD = ROOT / "build"

# Programs that start the game's binary, the scripted player's or the soak's, rather than
# link the code.
RUNS_THE_GAME = {"app", "badinput", "desktop", "edges_alone", "screens", "package", "replay"}
RUNS_THE_BOT = {"bot", "replay"}
RUNS_THE_SOAK = {"replay"}


class Mutant:
    def __init__(self, name):
        self.name = name
        self.area = ""
        self.file = ""
        self.find = ""
        self.replace = ""
        self.tests = []
        self.timeout = 600
        self.why = ""


def unescape(text):
    return text.replace("\\n", "\n").replace("\\t", "\t")


def read_list(path):
    """Blocks of "key: value" lines, each opened by "mutant: NAME"; # starts a comment line."""
    mutants, current = [], None
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.rstrip("\n")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        key, sep, value = line.partition(": ")
        if not sep:
            key, value = line.rstrip(":"), ""
        key = key.strip()
        if key == "mutant":
            current = Mutant(value.strip())
            mutants.append(current)
        elif current is None:
            sys.exit(f"{path}:{number}: a line before the first mutant")
        elif key in ("find", "replace"):
            setattr(current, key, unescape(value))
        elif key == "tests":
            current.tests = value.split()
        elif key == "timeout":
            current.timeout = int(value)
        elif key in ("area", "file", "why"):
            setattr(current, key, value.strip())
        else:
            sys.exit(f"{path}:{number}: unknown key {key!r}")
    for m in mutants:
        if not (m.area and m.file and m.find and m.tests):
            sys.exit(f"{path}: mutant {m.name} lacks an area, a file, a find or its tests")
    names = [m.name for m in mutants]
    if len(set(names)) != len(names):
        sys.exit(f"{path}: two mutants share a name")
    return mutants


def targets_for(tests):
    names = {program_of(t)[0] for t in tests}
    targets = [f"{name}_tests" for name in sorted(names)]
    if RUNS_THE_GAME & names:
        targets.append("velm_tovrin")
    if RUNS_THE_BOT & names:
        targets.append("velm_bot")
    if RUNS_THE_SOAK & names:
        targets.append("velm_soak")
    return targets


def build(targets, log):
    jobs = os.environ.get("JOBS", "2")
    return run_group(["cmake", "--build", str(BUILD), "-j" + jobs, "--target", *targets], os.environ, log) == 0


def program_of(test):
    """"match:EnemySpawner.*" -> ("match", "EnemySpawner.*"); a bare name has no filter."""
    name, _, only = test.partition(":")
    return name, only


_registered = None


def registered():
    """Each ctest program's command, environment and working folder, as tests/CMakeLists.txt
    registers them (app runs in a display of its own, audio_capture with no engine...)."""
    global _registered
    if _registered is None:
        listing = subprocess.run(["ctest", "--test-dir", str(BUILD), "--show-only=json-v1"], cwd=ROOT,
                                 capture_output=True, text=True, check=True).stdout
        _registered = {}
        for test in json.loads(listing)["tests"]:
            properties = {p["name"]: p["value"] for p in test.get("properties", [])}
            env = dict(os.environ)
            env.update(v.split("=", 1) for v in properties.get("ENVIRONMENT", []))
            _registered[test["name"]] = (test["command"], env, properties.get("WORKING_DIRECTORY", str(ROOT)))
    return _registered


def run_tests(m, log):
    """"killed" when a program failed or ran out of time, "passed" when each passed, or
    "filter runs nothing" when a filter matched no case of its program."""
    for test in m.tests:
        name, only = program_of(test)
        if name not in registered():
            sys.exit(f"mutant {m.name}: no test program {name}")
        command, env, folder = registered()[name]
        command = ["timeout", "-s", "KILL", str(m.timeout), *command]
        if only:
            command.append("--gtest_filter=" + only)
        log.write(f"$ {' '.join(command)}\n".encode())
        log.flush()
        start = log.tell()
        status = run_group(command, env, log, folder)
        log.flush()
        with open(log.name, "rb") as written:
            written.seek(start)
            output = written.read().decode(errors="replace")
        if status != 0:
            return "killed"
        # A filter that matches nothing passes as well: it must not pass for a run.
        if only and "[  PASSED  ] 0 tests." in output:
            return "filter runs nothing"
    return "passed"


def run_group(command, env, log, folder=ROOT):
    """Runs command in a process group of its own and returns its exit status; the whole group
    is killed when the run is interrupted, so no test program is left behind."""
    process = subprocess.Popen(command, cwd=folder, env=env, stdout=log, stderr=subprocess.STDOUT,
                               start_new_session=True)
    try:
        return process.wait()
    except BaseException:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        raise


class Interrupted(Exception):
    pass


def on_signal(number, frame):
    raise Interrupted()


def pattern_count(m):
    path = ROOT / m.file
    return path.read_text().count(m.find) if path.is_file() else 0


def try_mutant(m, logs):
    if pattern_count(m) != 1:
        return "pattern not found", 0.0
    path = ROOT / m.file
    original = path.read_bytes()
    text = original.decode()
    start = time.monotonic()
    log_path = logs / f"{m.name}.log"
    try:
        path.write_text(text.replace(m.find, m.replace))
        with open(log_path, "wb") as log:
            if not build(targets_for(m.tests), log):
                outcome = "does not build"
            else:
                outcome = run_tests(m, log)
                if outcome == "passed":
                    outcome = "equivalent" if m.why else "survived"
    finally:
        # Written back, not given its old time: the build must see the file changed again.
        path.write_bytes(original)
    return outcome, time.monotonic() - start


def main():
    parser = argparse.ArgumentParser(description="Applies each mutant, builds, runs its tests, restores.")
    parser.add_argument("names", nargs="*", help="only these mutants")
    parser.add_argument("--area", action="append", default=[], help="only the mutants of this area")
    parser.add_argument("--list", action="store_true", help="list the mutants and stop")
    parser.add_argument("--no-baseline", action="store_true",
                        help="do not first run the tests on the unchanged tree")
    parser.add_argument("--check", action="store_true",
                        help="say only which patterns are not found exactly once, building nothing")
    args = parser.parse_args()

    mutants = read_list(LIST)
    unknown = set(args.names) - {m.name for m in mutants}
    if unknown:
        sys.exit("no such mutant: " + ", ".join(sorted(unknown)))
    chosen = [m for m in mutants if (not args.names or m.name in args.names) and
              (not args.area or m.area in args.area)]
    if args.check:
        missing = [m for m in chosen if pattern_count(m) != 1]
        for m in missing:
            print(f"pattern not found: {m.name} ({m.file})")
        print(f"{len(chosen) - len(missing)} of {len(chosen)} patterns found")
        return 1 if missing else 0
    if args.list:
        for m in chosen:
            print(f"{m.name:40} {m.area:12} {m.file:32} {' '.join(m.tests)}")
        return 0

    if not os.environ.get("DISPLAY"):
        sys.exit("no X display: the tests need one (scripts/mutate starts a virtual one)")
    signal.signal(signal.SIGINT, on_signal)
    signal.signal(signal.SIGTERM, on_signal)
    logs = BUILD / "mutants"
    logs.mkdir(parents=True, exist_ok=True)
    results = []
    interrupted = False
    try:
        # Every program the chosen mutants need, built from the unchanged tree first, so a
        # mutant's build is the change alone.
        needed = sorted({t for m in chosen for t in targets_for(m.tests)})
        with open(logs / "baseline.log", "wb") as log:
            if not build(needed, log):
                sys.exit(f"the unchanged tree does not build: see {logs / 'baseline.log'}")
            # A program that fails unchanged would count every mutant as killed.
            if not args.no_baseline:
                runs = OrderedDict((tuple(m.tests), m) for m in chosen)
                for m in runs.values():
                    if run_tests(m, log) != "passed":
                        sys.exit(f"{' '.join(m.tests)} fail or run nothing on the unchanged tree: see "
                                 f"{logs / 'baseline.log'}")
        for m in chosen:
            outcome, seconds = try_mutant(m, logs)
            results.append((m, outcome))
            print(f"{outcome:18} {seconds:6.0f} s  {m.area:12} {m.name}", flush=True)
    except Interrupted:
        interrupted = True
        print("interrupted; the file being changed has been written back, and build/ is left as "
              "it was: the next build compiles it again", flush=True)
    if results and not interrupted:
        # Leave build/ as the unchanged tree builds it.
        with open(logs / "restore.log", "wb") as log:
            if not build(sorted({t for m, _ in results for t in targets_for(m.tests)}), log):
                print(f"could not rebuild the unchanged tree: see {logs / 'restore.log'}")

    by_area = OrderedDict()
    for m, outcome in results:
        by_area.setdefault(m.area, []).append(outcome)
    width = max([len("area")] + [len(area) for area in by_area])
    print(f"\n{'area':{width}} {'killed':>6} {'survived':>8} {'other':>5}  rate")
    for area, outcomes in by_area.items():
        killed, survived = outcomes.count("killed"), outcomes.count("survived")
        other = len(outcomes) - killed - survived
        rate = f"{100 * killed / (killed + survived):.0f} %" if killed + survived else "-"
        print(f"{area:{width}} {killed:6} {survived:8} {other:5}  {rate}")
    for m, outcome in results:
        if outcome != "killed":
            print(f"{outcome}: {m.name} ({m.file})" + (f": {m.why}" if outcome == "equivalent" else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
