"""A private desktop for a test that runs the real Linux program: an X server (Xvfb) with a
window manager (openbox), and a D-Bus session with its accessibility bus, so that the program
can be read through AT-SPI. The Python counterpart of private_xvfb.sh and private_session.sh.

Desktop(work_dir) is a context manager: it sets DISPLAY, DBUS_SESSION_BUS_ADDRESS and
XDG_RUNTIME_DIR in os.environ, and on leaving ends every process it started, the buses and
whatever they started."""
import ctypes
import os
import subprocess
import time

SCREEN = (1024, 768)


class Failure(AssertionError):
    pass


def start_daemon(args, what, group=False):
    """Starts a server that prints its address on its first line; returns it and the address.
    With `group`, it leads a process group of its own, which keeps whatever it starts."""
    process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               text=True, start_new_session=group)
    address = process.stdout.readline().strip()
    if not address:
        process.kill()
        raise Failure('%s did not start' % what)
    return process, address


def group_alive(group):
    """Whether a live (not zombie) process is left in the process group."""
    listing = subprocess.run(['ps', '-e', '-o', 'pgid=,stat='], capture_output=True, text=True,
                             check=False).stdout
    return any(int(pgid) == group and not stat.startswith('Z')
               for pgid, stat in (line.split() for line in listing.splitlines()))


class Desktop:
    """A private X server with openbox, and a private D-Bus session with its accessibility bus.

    Each bus leads a process group of its own, and what a bus starts stays in its group even
    orphaned (the registry daemon is), so ending the groups ends them all."""

    def __init__(self, work_dir):
        self.work_dir = work_dir
        self.processes = []
        self.groups = []

    def __enter__(self):
        # Orphans of ours (the registry daemon) come back to us, so we can reap them at the end
        # instead of leaving zombies behind (PR_SET_CHILD_SUBREAPER).
        ctypes.CDLL(None).prctl(36, 1, 0, 0, 0)
        os.makedirs(self.work_dir, exist_ok=True)
        runtime = os.path.join(self.work_dir, 'runtime')
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.environ['XDG_RUNTIME_DIR'] = runtime
        for name in ('NO_AT_BRIDGE', 'AT_SPI_BUS_ADDRESS', 'QT_QPA_PLATFORM', 'QT_SCALE_FACTOR'):
            os.environ.pop(name, None)
        xvfb, display = start_daemon(
            ['Xvfb', '-displayfd', '1', '-screen', '0', '%dx%dx24' % SCREEN, '-nolisten', 'tcp',
             '-noreset'], 'Xvfb')
        self.processes.append(xvfb)
        os.environ['DISPLAY'] = ':' + display
        bus, address = start_daemon(['dbus-daemon', '--session', '--nofork',
                                     '--print-address=1'], 'the D-Bus session', group=True)
        self.groups.append(bus.pid)
        self.processes.append(bus)
        os.environ['DBUS_SESSION_BUS_ADDRESS'] = address
        # Qt joins the accessibility bus only if it is there when the program starts, as in a
        # desktop session.
        launcher = subprocess.Popen(['/usr/libexec/at-spi-bus-launcher', '--launch-immediately'],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    start_new_session=True)
        self.groups.append(launcher.pid)
        self.processes.append(launcher)
        self._wait('the accessibility bus', lambda: subprocess.run(
            ['dbus-send', '--session', '--print-reply', '--dest=org.a11y.Bus', '/org/a11y/bus',
             'org.a11y.Bus.GetAddress'], capture_output=True, check=False).returncode == 0)
        self.processes.append(subprocess.Popen(['openbox'], stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
        # A window mapped while the window manager is still starting may stay unmanaged and
        # unmapped: wait until openbox announces itself on the root window.
        self._wait('openbox', lambda: 'window id' in subprocess.run(
            ['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], capture_output=True, text=True,
            check=False).stdout)
        return self

    @staticmethod
    def _wait(what, ready):
        deadline = time.monotonic() + 30
        while not ready():
            if time.monotonic() > deadline:
                raise Failure('%s did not start' % what)
            time.sleep(0.1)

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.pid not in self.groups:
                process.terminate()
        for group in self.groups:
            try:
                os.killpg(group, 15)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 5
        while any(group_alive(g) for g in self.groups) and time.monotonic() < deadline:
            time.sleep(0.1)
        for group in self.groups:
            try:
                os.killpg(group, 9)
            except ProcessLookupError:
                pass
        for process in self.processes:
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        try:
            while os.waitpid(-1, os.WNOHANG)[0]:
                pass
        except ChildProcessError:
            pass
        return False
