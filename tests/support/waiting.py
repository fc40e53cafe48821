"""Waiting in the real-program tests: for a state, a window, an exit code.

Every wait is for a state that stays true once it is reached, and every limit is a bound on a
fault, far above what the state takes on a loaded machine (docs/testing.md lists them)."""
import subprocess
import time


class Failure(AssertionError):
    """The program (or the machine under it) did not do what the test expects."""


def wait_until(what, condition, timeout, interval=0.1):
    """Calls condition() until it returns a true value, and returns that value; fails after
    `timeout` seconds, naming `what`."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure('timed out after %.0f s waiting for %s' % (timeout, what))
        time.sleep(interval)


def wait_exit(process, timeout, what='the program'):
    """The exit code of a started process once it has ended by itself."""
    try:
        return process.wait(timeout)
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
