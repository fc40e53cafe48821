#!/usr/bin/python3
"""The one harness of the real-program tests and benchmarks.

Session is a context manager that gives a test what it runs the program in: a private X
display (Xvfb, picked with -displayfd, up before it returns), optionally openbox on it (up
before it returns), optionally a private session bus with the accessibility bus; it sets
DISPLAY, DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR in os.environ. Everything started inside it,
by the harness or by the test, ends when it ends, and when the test is killed
(owned_processes.py).

Shell scripts use it through the command line:
  harness.py run [--work DIR] [--screen WxHxD | --no-display] [--wm] [--bus] -- COMMAND...
      runs COMMAND in such a session; the exit code is COMMAND's
  harness.py window CAPTION [--timeout S]
      waits for a visible X window named CAPTION and prints its id
tests/support/harness.sh wraps both for a script that starts itself in a session.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile

import owned_processes
from private_bus import runtime_dir, start_accessibility_bus, start_session_bus
from private_display import start_openbox, start_xvfb
from waiting import Failure, x_window

SCREEN = '1024x768x24'
# Variables of the caller's desktop that would lead the program or its tools out of the session.
FOREIGN = ('DISPLAY', 'WAYLAND_DISPLAY', 'DBUS_SESSION_BUS_ADDRESS', 'DBUS_SESSION_BUS_PID',
           'AT_SPI_BUS_ADDRESS', 'NO_AT_BRIDGE', 'QT_QPA_PLATFORM', 'QT_SCALE_FACTOR')


class Session:
    def __init__(self, work_dir=None, screen=SCREEN, wm=False, bus=False):
        self.own_dir = work_dir is None
        self.work_dir = os.path.abspath(work_dir or tempfile.mkdtemp(prefix='tallyfox-session-'))
        self.screen, self.wm, self.bus = screen, wm, bus
        self.display = None
        self.processes = []
        self.log = None

    def __enter__(self):
        owned_processes.own()
        os.makedirs(self.work_dir, exist_ok=True)
        self.log = open(os.path.join(self.work_dir, 'session.log'), 'ab')
        for name in FOREIGN:
            os.environ.pop(name, None)
        os.environ['XDG_RUNTIME_DIR'] = runtime_dir(self.work_dir)
        os.environ['TALLYFOX_HARNESS'] = '1'
        try:
            if self.screen:
                server, self.display = start_xvfb(self.screen, self.log)
                self.processes.append(server)
                os.environ['DISPLAY'] = self.display
            if self.bus:
                bus, address = start_session_bus(dict(os.environ), self.log)
                self.processes.append(bus)
                os.environ['DBUS_SESSION_BUS_ADDRESS'] = address
                self.processes.append(start_accessibility_bus(dict(os.environ), self.log))
                os.environ['QT_LINUX_ACCESSIBILITY_ALWAYS_ON'] = '1'
            if self.wm:
                self.processes.append(start_openbox(dict(os.environ), self.log))
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.processes.clear()
        owned_processes.sweep()
        owned_processes.reap()
        if self.log:
            self.log.close()
        if self.own_dir:
            shutil.rmtree(self.work_dir, ignore_errors=True)
        return False


def _terminated(number, frame):
    raise SystemExit(128 + number)


def main(argv):
    parser = argparse.ArgumentParser(prog='harness.py')
    commands = parser.add_subparsers(dest='command', required=True)
    run = commands.add_parser('run')
    run.add_argument('--work')
    run.add_argument('--screen', default=SCREEN)
    run.add_argument('--no-display', action='store_true')
    run.add_argument('--wm', action='store_true')
    run.add_argument('--bus', action='store_true')
    run.add_argument('program', nargs=argparse.REMAINDER)
    window = commands.add_parser('window')
    window.add_argument('caption')
    window.add_argument('--timeout', type=float, default=60)
    args = parser.parse_args(argv)
    if args.command == 'window':
        try:
            print(x_window(args.caption, args.timeout))
        except Failure as failure:
            print(failure, file=sys.stderr)
            return 1
        return 0
    program = args.program[1:] if args.program[:1] == ['--'] else args.program
    if not program:
        parser.error('no command to run')
    signal.signal(signal.SIGTERM, _terminated)
    signal.signal(signal.SIGHUP, _terminated)
    try:
        with Session(args.work, None if args.no_display else args.screen, args.wm, args.bus):
            return subprocess.run(program, check=False).returncode
    except Failure as failure:
        print('the test session did not start:', failure)
        return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
