"""A private D-Bus session bus, and on it the accessibility bus that AT-SPI needs."""
import os
import subprocess

from private_display import START_SECONDS, read_line
from waiting import Failure, wait_until


def start_session_bus(env, log):
    """Starts a session bus in the foreground; returns it and its address."""
    bus = subprocess.Popen(['dbus-daemon', '--session', '--nofork', '--print-address=1'],
                           env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=log)
    address = read_line(bus.stdout.fileno(), START_SECONDS, 'the D-Bus session bus')
    return bus, address


def accessibility_bus_address(env):
    done = subprocess.run(['dbus-send', '--session', '--print-reply=literal',
                           '--dest=org.a11y.Bus', '/org/a11y/bus', 'org.a11y.Bus.GetAddress'],
                          capture_output=True, text=True, check=False, env=env)
    return done.stdout.strip() if done.returncode == 0 else None


def start_accessibility_bus(env, log):
    """Starts the accessibility bus launcher on the session bus of `env`, and waits until it
    answers with the bus's address (Qt joins only a bus that is there when it starts)."""
    launcher = subprocess.Popen(['/usr/libexec/at-spi-bus-launcher', '--launch-immediately'],
                                env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log)

    def answered():
        if launcher.poll() is not None:
            raise Failure('the accessibility bus launcher ended (code %s)' % launcher.returncode)
        return accessibility_bus_address(env)
    wait_until('the accessibility bus', answered, START_SECONDS)
    return launcher


def runtime_dir(work_dir):
    """A private XDG_RUNTIME_DIR (mode 0700), where the buses put their sockets."""
    path = os.path.join(work_dir, 'runtime')
    os.makedirs(path, mode=0o700, exist_ok=True)
    os.chmod(path, 0o700)
    return path
