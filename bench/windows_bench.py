#!/usr/bin/python3
"""The Windows program's timer and start-up, measured under Wine beside their baselines.

Usage: PYTHONPATH=tests/support:tests/windows bench/windows_bench.py <tallyfox2.exe>
           [--timer-steps N] [--startup-runs N] [--only timer|startup] [--also NAME=OTHER.exe ...]

Builds the helpers of bench/windows/ with the toolchain of the program's file (32- or 64-bit),
starts a private X server and a Wine prefix of its own for that build (tests/windows/: the
32-bit file under /usr/lib/wine/wine in a win32 prefix, the 64-bit twin under wine64), and
inside that one warm wineserver:
  - timer: presses タイマーで at the 1 s pace and times every half-step from outside
    (window_observer), against press + k × 1 s, for the program, a bare SetTimer(1000)
    program and a bare waitable-timer loop;
  - start-up: launch to visible window, for the program and for the same window written by
    hand from constants (bare_form_window), and any --also file (an older build, say): one
    launch of each in turn, after a launch of each that is not counted, so that a change in
    the machine's load falls on all of them alike.
Prints a Markdown table of each. A benchmark, not a test: it checks no target.
"""
import argparse
import os
import statistics
import struct
import subprocess
import sys

from wine_build import WineBuild, why_no_32bit_code
from wine_session import CAPTION, PROGRAM, WineSession

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
# The program's child ids, from the map of the program; the baselines use the same.
BUTTON1, LABEL5 = PROGRAM['Button1'].id, PROGRAM['Label5'].id


def pe_machine(path):
    with open(path, 'rb') as f:
        header = f.read(4096)
    offset = struct.unpack_from('<I', header, 0x3C)[0]
    return struct.unpack_from('<H', header, offset + 4)[0]


def build_helpers(arch):
    toolchain = os.path.join(ROOT, 'cmake', 'toolchains',
                             'mingw-w64-%s.cmake' % ('i686' if arch == 'x86' else 'x86_64'))
    build = os.path.join(ROOT, 'build', 'bench-windows-%s' % arch)
    subprocess.run(['cmake', '-S', os.path.join(HERE, 'windows'), '-B', build, '-G', 'Ninja',
                    '--toolchain', toolchain, '-DCMAKE_BUILD_TYPE=Release'], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(['cmake', '--build', build], check=True, stdout=subprocess.DEVNULL)
    return build


def windows_path(path):
    return 'Z:' + os.path.abspath(path).replace('/', '\\')


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


def timer_run(session, observer, exe, caption, steps):
    program = subprocess.Popen([session.build.loader, exe], env=session.env(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        out = subprocess.run([session.build.loader, observer, 'timer', caption, str(BUTTON1),
                              str(LABEL5), '1000', str(steps)], env=session.env(),
                             capture_output=True, text=True, timeout=steps * 3 + 120)
        program.wait(30)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait(10)
    late = [float(line.split()[3]) for line in out.stdout.splitlines() if line.startswith('step ')]
    if out.returncode != 0 or len(late) != steps:
        raise RuntimeError('%s: observer failed (%d): %s %s' % (exe, out.returncode,
                                                                out.stdout[-300:], out.stderr[-300:]))
    return late


def startup_runs(session, observer, exe, runs):
    out = subprocess.run([session.build.loader, observer, 'startup', windows_path(exe), CAPTION,
                          str(runs)], env=session.env(), capture_output=True, text=True,
                         timeout=runs * 30 + 60)
    times = [float(line.split()[2]) for line in out.stdout.splitlines() if line.startswith('run ')]
    if out.returncode != 0 or len(times) != runs:
        raise RuntimeError('%s: start-up runs failed: %s' % (exe, out.stderr[-300:]))
    return times


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('exe')
    parser.add_argument('--timer-steps', type=int, default=40)
    parser.add_argument('--startup-runs', type=int, default=15)
    parser.add_argument('--only', choices=('timer', 'startup'))
    parser.add_argument('--also', action='append', default=[], metavar='NAME=EXE',
                        help='another build of the program to time at start-up alongside')
    args = parser.parse_args()
    arch = 'x86' if pe_machine(args.exe) == 0x14C else 'x64'
    if arch == 'x86':
        no_32bit = why_no_32bit_code(os.path.join(ROOT, 'build', 'bench-wine-x86'))
        if no_32bit:
            print('cannot run the 32-bit file here: ' + no_32bit)
            return 1
    build = build_helpers(arch)
    observer = os.path.join(build, 'window_observer.exe')
    # The observer reads the windows; the session's own probe, which it stands in for, is not used.
    wine_build = WineBuild('win32' if arch == 'x86' else 'win64', args.exe, observer)
    work = os.path.join(ROOT, 'build', 'bench-wine-%s' % arch)
    print('%s file, %s, load %s' % (arch, subprocess.run([wine_build.loader, '--version'],
                                                       capture_output=True, text=True).stdout.strip(),
                                    os.getloadavg()))
    with WineSession(work, wine_build) as session:
        if args.only in (None, 'timer'):
            print('\n| program | half-steps | median | p90 | worst | earliest | end (step %d) |'
                  % args.timer_steps)
            print('| --- | --- | --- | --- | --- | --- | --- |')
            for name, exe, caption in (
                    ('tallyfox2', args.exe, CAPTION),
                    ('bare SetTimer(1000)', os.path.join(build, 'bare_set_timer.exe'), 'bare SetTimer'),
                    ('bare waitable timer', os.path.join(build, 'bare_waitable_timer.exe'),
                     'bare waitable timer')):
                late = timer_run(session, observer, exe, caption, args.timer_steps)
                print('| %s | %d | %.2f ms | %.2f ms | %.2f ms | %.2f ms | %.2f ms |'
                      % (name, len(late), statistics.median(late), percentile(late, 0.9), max(late),
                         min(late), late[-1]), flush=True)
        if args.only in (None, 'startup'):
            programs = [('tallyfox2', args.exe)] + [tuple(a.split('=', 1)) for a in args.also] + \
                [('bare_form_window', os.path.join(build, 'bare_form_window.exe'))]
            for _, exe in programs:
                startup_runs(session, observer, exe, 1)  # warm-up, not counted
            times = {name: [] for name, _ in programs}
            for _ in range(args.startup_runs):
                for name, exe in programs:
                    times[name] += startup_runs(session, observer, exe, 1)
            floor = statistics.median(times['bare_form_window'])
            print('\n| program | runs | median | min | max | median / floor |')
            print('| --- | --- | --- | --- | --- | --- |')
            for name, _ in programs:
                t = times[name]
                print('| %s | %d | %.0f ms | %.0f ms | %.0f ms | %.2f |'
                      % (name, len(t), statistics.median(t), min(t), max(t),
                         statistics.median(t) / floor), flush=True)
            print('load after the runs: %s' % (os.getloadavg(),))
    return 0


if __name__ == '__main__':
    sys.exit(main())
