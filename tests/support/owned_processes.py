"""Everything a test starts ends with the test, even when ctest kills the test on its time-out.

Process groups are not enough: daemons leave them (a D-Bus bus forks into a session of its own,
Wine starts its wineserver as a daemon) and a test killed with SIGKILL cleans up nothing. So
every process a test starts carries a mark in its environment, which children, daemons and
services started by a bus inherit, and a watchdog outside the test's process tree waits for the
test to end and then kills whatever still carries the mark.

own() sets the mark in os.environ and starts the watchdog (once per process); sweep() kills the
marked processes now, for the orderly end of a test.
"""
import ctypes
import os
import signal
import time

MARK = 'TALLYFOX_TEST_OWNER'
PR_SET_CHILD_SUBREAPER = 36

_mark = None
_lifeline = None  # the write end of a pipe whose only writer is the test process


def own():
    """Marks what this process starts from now on, and makes sure it cannot outlive it."""
    global _mark, _lifeline
    if _mark is not None:
        return _mark
    # A test started by another test's harness gets a mark of its own too.
    _mark = '%d-%s' % (os.getpid(), os.urandom(6).hex())
    read_end, write_end = os.pipe()  # neither end is inherited by what the test runs
    child = os.fork()
    if child == 0:
        _watchdog(read_end, write_end, _mark)
    os.close(read_end)
    os.waitpid(child, 0)
    # From now on orphans of ours (a bus's services) come back to us, so that reap() can
    # collect them; the watchdog, orphaned before, stays out of our tree.
    ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    _lifeline = write_end
    os.environ[MARK] = _mark
    return _mark


def _watchdog(read_end, write_end, mark):
    """In the forked child: leaves the test's process tree (ctest kills the tree it knows),
    waits until the test is gone, then ends every process with the test's mark."""
    try:
        os.setsid()
        if os.fork():
            os._exit(0)
        # Nothing of the test's output stays open here, or ctest would wait for the watchdog.
        null = os.open(os.devnull, os.O_RDWR)
        for fd in (0, 1, 2):
            os.dup2(null, fd)
        os.closerange(3, read_end)
        os.closerange(read_end + 1, 65536)
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        signal.signal(signal.SIGINT, signal.SIG_IGN)
        signal.signal(signal.SIGHUP, signal.SIG_IGN)
        while os.read(read_end, 1):
            pass
        sweep(mark)
    finally:
        os._exit(0)


def marked_processes(mark):
    """The ids of the live processes that carry `mark` in their environment."""
    wanted = ('%s=%s\0' % (MARK, mark)).encode()
    found = []
    for name in os.listdir('/proc'):
        if not name.isdigit() or int(name) == os.getpid():
            continue
        try:
            with open('/proc/%s/environ' % name, 'rb') as f:
                if wanted in f.read():
                    found.append(int(name))
        except OSError:
            continue  # gone meanwhile, or not ours to read
    return found


def sweep(mark=None, grace=2.0):
    """Ends every process with the mark: a polite SIGTERM, then SIGKILL for those left after
    `grace` seconds, until none is left (a process may fork while it is being killed)."""
    mark = mark or _mark
    if mark is None:
        return
    _signal_all(marked_processes(mark), signal.SIGTERM)
    deadline = time.monotonic() + grace
    while marked_processes(mark) and time.monotonic() < deadline:
        time.sleep(0.05)
    for _ in range(100):
        left = marked_processes(mark)
        if not left:
            break
        _signal_all(left, signal.SIGKILL)
        time.sleep(0.05)


def _signal_all(pids, number):
    for pid in pids:
        try:
            os.kill(pid, number)
        except ProcessLookupError:
            pass



def reap():
    """Collects the ended orphans that came back to us. Only once the test has waited for its own
    processes: it takes any ended child's exit code."""
    deadline = time.monotonic() + 2  # a killed process may take a moment to become a zombie
    try:
        while time.monotonic() < deadline:
            if not os.waitpid(-1, os.WNOHANG)[0]:
                time.sleep(0.02)
    except ChildProcessError:
        pass  # no child left
