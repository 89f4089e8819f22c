#!/usr/bin/env python3
"""Exec -> first frame of the real window build under Xvfb (1280 x 1024), for a
saved record (the title) and a fresh one (the intro), REPS runs each:
    bench/window_start.py BUILD_DIR [REPS]
The clock starts just before the program is spawned; the end is the first
frame's CLOCK_MONOTONIC stamp that --stats prints at exit. Prints min / median
and every run, in milliseconds. Note the machine's load beside the figures."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time


def main():
    build = os.path.abspath(sys.argv[1])
    reps = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    game = os.path.join(build, 'desktop', 'pondrel')
    work = tempfile.mkdtemp(prefix='pondrel-window-start.')
    env = dict(os.environ)
    xvfb = None
    try:
        if not env.get('DISPLAY'):
            n = next(n for n in range(150, 200) if not os.path.exists('/tmp/.X11-unix/X%d' % n))
            xvfb = subprocess.Popen(['Xvfb', ':%d' % n, '-screen', '0', '1280x1024x24', '-noreset', '-nolisten', 'tcp'],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            env['DISPLAY'] = ':%d' % n
            time.sleep(1)
        print('load average %s' % ' '.join(open('/proc/loadavg').read().split()[:3]))
        for mode in ('saved', 'fresh'):
            runs = []
            for rep in range(reps):
                data = os.path.join(work, '%s%d' % (mode, rep))
                os.makedirs(data)
                if mode == 'saved':
                    # A record past the intro: the run starts at the title.
                    subprocess.run([game, '--headless', '--data-dir', data, '--clock', '1700000000', '--script', '-'],
                                   input=b'wait 3\n', stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
                err_path = os.path.join(work, 'err')
                with open(err_path, 'w') as err:
                    start = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
                    child = subprocess.Popen([game, '--data-dir', data, '--stats'], stderr=err, env=env)
                    time.sleep(1.0)
                    child.terminate()
                    child.wait()
                found = re.search(r'first frame at (\d+) ns', open(err_path).read())
                if not found:
                    sys.exit('window_start: no first frame reported:\n' + open(err_path).read())
                runs.append((int(found.group(1)) - start) / 1e6)
            ordered = sorted(runs)
            print('%s: exec -> first frame min %.1f / median %.1f ms (%s)' %
                  (mode, ordered[0], ordered[len(ordered) // 2], ' '.join('%.1f' % r for r in runs)))
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
