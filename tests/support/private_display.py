"""A private X server (Xvfb) on a display number it picks itself, optionally with a window
manager (openbox) that is up before anything maps a window."""
import os
import random
import select
import subprocess
import time

from waiting import Failure, wait_until

# Limits on starting pieces that take well under a second even on a loaded machine.
START_SECONDS = 60


def read_line(fd, timeout, what):
    """The first line written to `fd`, within `timeout` seconds."""
    data = b''
    deadline = time.monotonic() + timeout
    while not data.endswith(b'\n'):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise Failure('%s did not start within %d s' % (what, timeout))
        chunk = os.read(fd, 256)
        if not chunk:
            raise Failure('%s ended at start-up' % what)
        data += chunk
    return data.decode().strip()


def start_xvfb(screen, log):
    """Starts Xvfb with one screen of `screen` ('1024x768x24') on a free display number of its
    own, never :0 (a desktop's); returns it and its DISPLAY once it accepts clients."""
    for _ in range(50):
        number = random.SystemRandom().randrange(100, 30000)
        if any(os.path.exists(path % number) for path in ('/tmp/.X11-unix/X%d', '/tmp/.X%d-lock')):
            continue
        read_end, write_end = os.pipe()
        server = subprocess.Popen(['Xvfb', ':%d' % number, '-displayfd', str(write_end),
                                   '-screen', '0', screen, '-nolisten', 'tcp', '-noreset'],
                                  pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log,
                                  stderr=log)
        os.close(write_end)
        try:
            # Written once the server is ready; a server that lost the number to another ends.
            read_line(read_end, START_SECONDS, 'Xvfb')
            return server, ':%d' % number
        except Failure:
            if server.poll() is None:
                server.kill()
                server.wait()
                raise
            server.wait()
        finally:
            os.close(read_end)
    raise Failure('Xvfb found no free display number')


def window_manager_up(env):
    return 'window id' in subprocess.run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'],
                                         capture_output=True, text=True, check=False,
                                         env=env).stdout


def start_openbox(env, log):
    """Starts openbox and waits until it announces itself on the root window: a window mapped
    while it is still starting may stay unmanaged."""
    wm = subprocess.Popen(['openbox', '--sm-disable'], env=env, stdin=subprocess.DEVNULL,
                          stdout=log, stderr=log)

    def up():
        if wm.poll() is not None:
            raise Failure('openbox ended at start-up (code %s)' % wm.returncode)
        return window_manager_up(env)
    wait_until('openbox', up, START_SECONDS)
    return wm
