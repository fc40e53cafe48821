#!/usr/bin/python3
"""Nothing a test starts outlives it: a private session with its display and buses, and daemons
started from it that leave its process group (a forked D-Bus bus, `setsid --fork`), are all gone
when the test ends by itself, when it is asked to end (SIGTERM), and when it is killed outright
(SIGKILL, as ctest does on a time-out) - then by the watchdog, within a bound."""
import os
import signal
import subprocess
import sys
import time

from owned_processes import marked_processes

HARNESS = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'harness.py')
# Daemons that leave the process group, then the session's mark, then a wait for the end.
BODY = ('dbus-daemon --session --fork --print-address=1 >/dev/null; setsid --fork sleep 600; '
        'echo "$TALLYFOX_TEST_OWNER $DISPLAY $DBUS_SESSION_BUS_ADDRESS"; exec sleep 600')
# How long the watchdog may take to end what a killed test left (it takes well under a second).
SWEEP_SECONDS = 30


def session_with_daemons():
    test = subprocess.Popen(['/usr/bin/python3', HARNESS, 'run', '--bus', '--', 'sh', '-c', BODY],
                            stdout=subprocess.PIPE, text=True)
    mark, display, bus = test.stdout.readline().split()
    return test, mark, display, bus


def left_after(mark, seconds):
    deadline = time.monotonic() + seconds
    while marked_processes(mark) and time.monotonic() < deadline:
        time.sleep(0.1)
    return marked_processes(mark)


def main():
    failures = []
    for how, signal_number in (('asked to end', signal.SIGTERM), ('killed', signal.SIGKILL)):
        test, mark, display, bus = session_with_daemons()
        alive = marked_processes(mark)
        # Xvfb, the session bus, the accessibility bus and its daemon, the shell, the two daemons.
        if len(alive) < 6 or not display.startswith(':') or not bus.startswith('unix:'):
            failures.append('%s: the session did not start as expected: %d processes, %s, %s'
                            % (how, len(alive), display, bus))
        test.send_signal(signal_number)
        code = test.wait(60)
        left = left_after(mark, SWEEP_SECONDS)
        if left:
            failures.append('%s (code %d): %d processes left: %s' % (
                how, code, len(left), [open('/proc/%d/cmdline' % p).read() for p in left]))
        else:
            print('ok: %d processes of a test %s all ended (harness code %d)'
                  % (len(alive), how, code))
    # A command that ends by itself: its code comes back, and nothing is left at once.
    done = subprocess.run(['/usr/bin/python3', HARNESS, 'run', '--bus', '--', 'sh', '-c',
                           'setsid --fork sleep 600; echo "$TALLYFOX_TEST_OWNER"; exit 3'],
                          capture_output=True, text=True, timeout=120)
    mark = done.stdout.strip()
    if done.returncode != 3 or not mark or marked_processes(mark):
        failures.append('a command that ended by itself: code %d, mark %r, left %r'
                        % (done.returncode, mark, marked_processes(mark) if mark else None))
    else:
        print('ok: the command\'s exit code comes back and nothing outlives it')
    for failure in failures:
        print('FAILED', failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
