"""Games played through the headless driver's pipe, for the end-to-end scripts.

Commands go in a line at a time and each dump comes back as one JSON line, so a
script plays the way a bot does and checks what it sees. A script is run as
`SCRIPT.py PONDREL BUILD_DIR` (see tests/e2e/CMakeLists.txt); `Work` gives it a
scratch directory that goes when it ends, `fresh_game` a game on a new data
directory, `run_script` one whole script's dumps, `quiz_table` the answers, and
`Checks` the list of what went wrong.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

# The calendar second most scripts start at.
CLOCK = 1700000000


class PipeGame:
    def __init__(self, binary, *options, stderr=None):
        self.proc = subprocess.Popen([binary, "--headless", *options, "--script", "-"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=stderr if stderr is not None else subprocess.DEVNULL,
                                     text=True, encoding="utf-8")

    def cmd(self, *lines):
        for line in lines:
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def dump(self):
        self.cmd("dump")
        line = self.proc.stdout.readline()
        if not line:
            print("the game ended before its dump")
            sys.exit(1)
        return json.loads(line)

    def wait_for(self, test, what, limit, failures, step=0.1):
        """The first dump that passes `test`, looking every `step` seconds for `limit` seconds;
        otherwise prints the failures so far and this one, and ends the script."""
        t = 0.0
        while t <= limit:
            d = self.dump()
            if test(d):
                return d
            self.cmd(f"wait {step}")
            t += step
        print("\n".join(failures + [f"never reached: {what} (last: {d['scene']} state {d['state']})"]))
        sys.exit(1)

    def close(self):
        """Ends the input; the exit status of the game."""
        self.proc.stdin.close()
        return self.proc.wait(timeout=30)


class Work:
    """The script's arguments (the binary and the build directory) and a scratch directory
    removed when the script ends, however it ends."""

    def __init__(self):
        if len(sys.argv) < 2:
            print(f"usage: {os.path.basename(sys.argv[0])} PONDREL [BUILD_DIR]")
            sys.exit(2)
        self.bin = sys.argv[1]
        self.build = sys.argv[2] if len(sys.argv) > 2 else None
        self.dir = tempfile.mkdtemp(prefix="pondrel-e2e.")
        import atexit
        atexit.register(shutil.rmtree, self.dir, True)

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def data_dir(self, name):
        """A data directory of its own under the scratch directory, made if new."""
        d = self.path(name)
        os.makedirs(d, exist_ok=True)
        return d

    def log(self, name):
        return self.path(name + ".log")

    def tail(self, name, lines=20):
        try:
            with open(self.log(name), encoding="utf-8", errors="replace") as f:
                return "".join(f.readlines()[-lines:])
        except FileNotFoundError:
            return ""


def fresh_game(work, name="data", *options, clock=CLOCK):
    """A game on a new data directory `name` of the scratch directory, its errors in `name`.log."""
    log = open(work.log(name), "a", encoding="utf-8")
    return PipeGame(work.bin, "--data-dir", work.data_dir(name), "--clock", str(clock), *options, stderr=log)


def run_script(work, name, lines, *options, clock=CLOCK):
    """Runs one headless script on data directory `name` and returns its dumps; a failed run
    prints the end of its log and ends the script."""
    args = [work.bin, "--headless", "--data-dir", work.data_dir(name), "--clock", str(clock), *options,
            "--script", "-"]
    with open(work.log(name), "a", encoding="utf-8") as log:
        r = subprocess.run(args, input="\n".join(lines) + "\n", stdout=subprocess.PIPE, stderr=log, text=True,
                           encoding="utf-8")
    if r.returncode != 0:
        print(f"pondrel failed on {name}:")
        print(work.tail(name))
        sys.exit(1)
    return [json.loads(line) for line in r.stdout.splitlines() if line.startswith("{")]


def quiz_table(binary):
    """The rows of --export-quiz, each a list of its tab-separated columns."""
    out = subprocess.run([binary, "--export-quiz"], stdout=subprocess.PIPE, check=True, text=True,
                         encoding="utf-8").stdout
    return [line.split("\t") for line in out.splitlines()]


def quiz_answer(row, pair):
    """The answer of question `pair` (0-4) of a quiz row."""
    return row[3 + 2 * pair]


def ready(scene):
    """A dump test: `scene` is in front, settled, ready and without a popup."""
    return lambda d: d["scene"] == scene and not d["transition"] and d["state"] == 1 and not d["popups"]


class Checks:
    """What went wrong so far; `done` prints it and fails, or prints the passing line."""

    def __init__(self):
        self.failures = []

    def want(self, what, got, expected):
        if got != expected:
            self.failures.append(f"{what}: {got!r} != {expected!r}")

    def check(self, cond, what):
        if not cond:
            self.failures.append(what)

    def done(self, passed):
        if self.failures:
            print("\n".join(self.failures))
            sys.exit(1)
        print(passed)
