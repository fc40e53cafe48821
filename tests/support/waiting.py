"""Waiting in the real-program tests: for a state, a window, an exit code.

Every wait is for a state that stays true once it is reached, and every limit is a bound on a
fault, far above what the state takes on a loaded machine (docs/testing.md lists them)."""
import subprocess
import time


class Failure(AssertionError):
    """The program (or the machine under it) did not do what the test expects."""


# The longest a wait took, as a share of its limit, so that a run can show its headroom.
closest = {'share': 0.0, 'what': None, 'seconds': 0.0, 'limit': 0.0}


def note_wait(what, seconds, limit):
    if limit and seconds / limit > closest['share']:
        closest.update(share=seconds / limit, what=what, seconds=seconds, limit=limit)


def headroom():
    """One line on the wait that came closest to its limit in this run."""
    if not closest['what']:
        return 'no timed wait'
    return 'closest wait to its limit: %s, %.2f s of %.0f s (headroom %.0fx)' % (
        closest['what'], closest['seconds'], closest['limit'],
        closest['limit'] / max(closest['seconds'], 0.01))


def wait_until(what, condition, timeout, interval=0.1):
    """Calls condition() until it returns a true value, and returns that value; fails after
    `timeout` seconds, naming `what`."""
    started = time.monotonic()
    deadline = started + timeout
    while True:
        value = condition()
        if value:
            note_wait(what, time.monotonic() - started, timeout)
            return value
        if time.monotonic() > deadline:
            raise Failure('timed out after %.0f s waiting for %s' % (timeout, what))
        time.sleep(interval)


def wait_exit(process, timeout, what='the program'):
    """The exit code of a started process once it has ended by itself."""
    started = time.monotonic()
    try:
        code = process.wait(timeout)
        note_wait('%s to end' % what, time.monotonic() - started, timeout)
        return code
    except subprocess.TimeoutExpired:
        raise Failure('%s did not end within %.0f s' % (what, timeout)) from None


def x_window(caption, timeout, process=None, env=None):
    """The id of the first visible X window named `caption`, once there is one; fails early if
    `process` ends first."""
    def found():
        if process is not None and process.poll() is not None:
            raise Failure('the program ended before showing its window (code %s)'
                          % process.returncode)
        out = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', caption],
                             capture_output=True, text=True, check=False, env=env).stdout.split()
        return out[0] if out else None
    return wait_until('a window named %s' % caption, found, timeout)
