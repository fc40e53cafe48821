#!/usr/bin/python3
"""Random input for the Linux program under Xvfb, read back through assistive technology.

Usage: random_input_xvfb.py <tallyfox2> <work dir>
The program runs in a private session of tests/support/harness.py: an X server with a window
manager (openbox, for the frame and the maximise on a title bar double click) and a D-Bus
session with its accessibility bus, with Qt's AT-SPI bridge on. tests/support/random_input.py
drives the run (the seed, the actions, the checks between bursts); this is its window adapter:
the controls are read through AT-SPI, as a screen reader reads them, and xdotool sends the input
the way a user's input comes.
"""
import os
import shutil
import subprocess
import sys

import harness
import program_map
import waiting
from random_input import Control, Driver, RandomRun, Reading, drill_faults
from waiting import Failure

PROGRAM = program_map.load()
PROGRAM_NAME = 'tallyfox2'  # the application's name on the accessibility bus
SCREEN = (1024, 768)
END_BUTTON_TEXT = PROGRAM['Button2'].text
STATUS_LINE_AT = PROGRAM['Label6'].rect[:2]  # its place in the client area
TITLE_BAR = 30  # openbox's title bar and borders above the client area, at most
FOCUSABLE = ('radio button', 'push button', 'list', 'check box')


def xdotool(*args):
    done = subprocess.run(['xdotool', *[str(a) for a in args]], capture_output=True, text=True,
                          timeout=60, check=False)
    return done.stdout


def atspi():
    """tests/support/atspi_tool.py, imported once the session bus and display are set."""
    import atspi_tool
    return atspi_tool


def find_window():
    """The program's window on the accessibility bus, or None."""
    tool = atspi()
    try:
        app = tool.find_application(PROGRAM_NAME)
        for i in range(app.get_child_count()):
            window = app.get_child_at_index(i)
            if window is not None and window.get_name() == PROGRAM.caption:
                return window
    except (tool.NotYet, tool.GLib.Error):
        pass
    return None


def screen_rect(node, tool):
    r = tool.Atspi.Component.get_extents(node, tool.Atspi.CoordType.SCREEN)
    return (r.x, r.y, r.x + r.width, r.y + r.height)


def read_window(window):
    tool = atspi()
    client = screen_rect(window, tool)
    controls, radios, list_selection, status = [], [], None, None
    for node, _ in tool.walk(window):
        role = node.get_role_name()
        if role not in FOCUSABLE + ('label',):
            continue
        rect = screen_rect(node, tool)
        controls.append(Control(rect, focusable=role in FOCUSABLE,
                                is_end=role == 'push button' and node.get_name() == END_BUTTON_TEXT))
        if role == 'radio button':
            radios.append(('checked' in tool.state_names(node), rect))
        elif role == 'list':
            # Qt 6.4 gives its lists no Selection interface; the items carry the state.
            items = [node.get_child_at_index(i) for i in range(node.get_child_count())]
            selected = [i for i, item in enumerate(items)
                        if item is not None and 'selected' in tool.state_names(item)]
            list_selection = selected[0] if len(selected) == 1 else None
        elif role == 'label' and (rect[0] - client[0], rect[1] - client[1]) == STATUS_LINE_AT:
            status = node.get_name()
    # The radio buttons in the layout's order: by row, then by column.
    radios.sort(key=lambda r: (r[1][1], r[1][0]))
    faults = drill_faults([checked for checked, _ in radios], list_selection, status or '')
    if len(radios) != len(PROGRAM.set_sizes):
        faults.append('%d radio buttons seen' % len(radios))
    if status is None:
        faults.append('no status line at %r' % (STATUS_LINE_AT,))
    if sum(c.is_end for c in controls) != 1:
        faults.append('no button %s' % END_BUTTON_TEXT)
        return None  # a tree read in the middle of a change; read again
    width, height = client[2] - client[0], client[3] - client[1]
    return Reading(frame=(client[0], client[1] - TITLE_BAR, client[2], client[3]),
                   client=client, controls=controls,
                   maximised=width >= SCREEN[0] - 10 and height >= SCREEN[1] - TITLE_BAR - 10,
                   faults=faults)


class QtWindow:
    screen = SCREEN

    def __init__(self, program, window_id):
        self.program = program
        self.window_id = window_id

    def read(self):
        window = find_window()
        try:
            return read_window(window) if window is not None else None
        except atspi().GLib.Error:
            return None  # the program did not answer in time: read again

    def click(self, x, y):
        xdotool('mousemove', x, y, 'click', '1')

    def key(self, key):
        xdotool('key', key)  # to the focused window, as a keyboard's keys go

    def resize(self, rng, reading):
        width, height = rng.randrange(150, 900), rng.randrange(150, 700)
        xdotool('windowsize', self.window_id, width, height)
        return 'resize to %dx%d' % (width, height)

    def restore_size(self, reading):
        xdotool('windowsize', self.window_id, 420, 560)
        return 'resize to 420x560'

    def toggle_maximised(self, rng, reading):
        # openbox maximises and restores on a double click on the title bar.
        left, top, right, _ = reading.client
        x = left + min((right - left) // 2, 120)
        xdotool('mousemove', x, max(top - 10, 1), 'click', '--repeat', '2', '--delay', '80', '1')
        return 'double click on the title bar at %d' % x

    def running(self):
        code = self.program.poll()
        return code is None, code

    def wait_exit(self):
        return waiting.wait_exit(self.program, 60)


def random_input(program_path, work_dir, run):
    log = open(os.path.join(work_dir, 'program.log'), 'w')
    program = subprocess.Popen([program_path], stdout=log, stderr=subprocess.STDOUT)
    try:
        window_id = waiting.x_window(PROGRAM.caption, 60, program)
        waiting.wait_until('the window on AT-SPI', find_window, 60, 0.2)
        Driver(QtWindow(program, window_id), run).drive()
    finally:
        if program.poll() is None:
            program.kill()
            program.wait(10)
        log.close()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program_path, work_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for tool in ('Xvfb', 'openbox', 'dbus-daemon', 'dbus-send', 'xdotool', 'xprop'):
        if not shutil.which(tool):
            sys.exit('%s is missing (scripts/install-deps.sh installs it)' % tool)
    # 300 actions take about a minute on an idle machine; the guard is 1200 s.
    run = RandomRun(default_actions=300, guard_seconds_per_action=4)
    with harness.Session(work_dir, screen='%dx%dx24' % SCREEN, wm=True, bus=True):
        try:
            random_input(program_path, work_dir, run)
        except Failure as failure:
            print('FAILED random_input:', failure)
            sys.exit(1)
    print('ok random_input:', run.summary())
    print(waiting.headroom())


if __name__ == '__main__':
    main()
