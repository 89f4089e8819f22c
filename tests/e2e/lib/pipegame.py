"""One game played through the headless driver's pipe, for the end-to-end scripts.

Commands go in a line at a time and each dump comes back as one JSON line, so a
script plays the way a bot does and checks what it sees.
"""
import json
import subprocess
import sys


class PipeGame:
    def __init__(self, binary, *options):
        self.proc = subprocess.Popen([binary, "--headless", *options, "--script", "-"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True, encoding="utf-8")

    def cmd(self, *lines):
        for line in lines:
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def dump(self):
        self.cmd("dump")
        return json.loads(self.proc.stdout.readline())

    def wait_for(self, test, what, limit, failures):
        """The first dump that passes `test`, looking every 0.1 s for `limit` seconds;
        otherwise prints the failures so far and this one, and ends the script."""
        t = 0.0
        while t <= limit:
            d = self.dump()
            if test(d):
                return d
            self.cmd("wait 0.1")
            t += 0.1
        print("\n".join(failures + [f"never reached: {what} (last: {d['scene']} state {d['state']})"]))
        sys.exit(1)

    def close(self):
        """Ends the input; the exit status of the game."""
        self.proc.stdin.close()
        return self.proc.wait(timeout=30)
