#!/usr/bin/python3
"""Random input for the Linux program under Xvfb, read back through assistive technology.

Usage: random_input_xvfb.py <tallyfox2> <work dir>
The program runs on a private X server with a window manager (openbox, for the frame and the
maximise on a title bar double click) and a private D-Bus session with its accessibility bus,
with Qt's AT-SPI bridge on; tests/support/atspi_tool.py reads it.
For about a minute (TALLYFOX_RANDOM_SECONDS) it takes bursts of random clicks inside and outside
its controls, random keys (Tab, Space, Enter, arrows, Home, End, Page Up/Down), resizes and
maximise/restore, all from xdotool, the way a user's input comes; never Alt+F4, never a click
or key on おわる. Between bursts the controls are read through AT-SPI, as a screen reader reads
them: the program answers, one radio button is checked, the list has one selection, and the
status line reads k/N or ends in the end-of-set text. At the end おわる must give exit code 0.
The seed is printed; TALLYFOX_RANDOM_SEED replays a run.
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))

from private_desktop import SCREEN, Desktop, Failure  # noqa: E402
from random_drill_run import RandomRun, drill_faults  # noqa: E402

CAPTION = 'ぽぷらん２'
PROGRAM_NAME = 'tallyfox2'  # the application's name on the accessibility bus

KEYS = ['Tab', 'shift+Tab', 'space', 'Return', 'Up', 'Down', 'Left', 'Right', 'Home', 'End',
        'Prior', 'Next']
ACTIVATING_KEYS = {'space', 'Return'}
BURST = 10
STATUS_LINE_AT = (24, 72)  # Label6's place in the client area
END_BUTTON_TEXT = 'おわる'


def xdotool(*args):
    done = subprocess.run(['xdotool', *[str(a) for a in args]], capture_output=True, text=True,
                          timeout=30, check=False)
    return done.stdout


def atspi():
    """tests/support/atspi_tool.py, imported once the session bus and display are set."""
    import atspi_tool
    return atspi_tool


class Reading:
    """The window as AT-SPI shows it, read afresh over D-Bus."""

    def __init__(self, window):
        tool = atspi()
        self.radios = []   # (checked, extents)
        self.buttons = {}  # text -> extents
        self.list_selection = None
        self.status = None
        self.controls = []  # extents of every control
        self.focused = None
        self.window_extents = self._extents(window, tool)
        for node, _ in tool.walk(window):
            role = node.get_role_name()
            if role not in ('radio button', 'push button', 'list', 'label', 'check box'):
                continue
            states = tool.state_names(node)
            box = self._extents(node, tool)
            self.controls.append(box)
            if 'focused' in states:
                self.focused = node.get_name()
            if role == 'radio button':
                self.radios.append(('checked' in states, box))
            elif role == 'push button':
                self.buttons[node.get_name()] = box
            elif role == 'list':
                # Qt 6.4 gives its lists no Selection interface; the items carry the state.
                items = [node.get_child_at_index(i) for i in range(node.get_child_count())]
                selected = [i for i, item in enumerate(items)
                            if item is not None and 'selected' in tool.state_names(item)]
                self.list_selection = selected[0] if len(selected) == 1 else None
            elif role == 'label':
                place = (box[0] - self.window_extents[0], box[1] - self.window_extents[1])
                if place == STATUS_LINE_AT:
                    self.status = node.get_name()

    @staticmethod
    def _extents(node, tool):
        r = tool.Atspi.Component.get_extents(node, tool.Atspi.CoordType.SCREEN)
        return (r.x, r.y, r.width, r.height)

    def faults(self):
        # The radio buttons in the layout's order: by row, then by column.
        radios = sorted(self.radios, key=lambda r: (r[1][1], r[1][0]))
        found = drill_faults([checked for checked, _ in radios], self.list_selection,
                             self.status or '')
        if len(radios) != 6:
            found.append('%d radio buttons seen' % len(radios))
        if self.status is None:
            found.append('no status line at %r' % (STATUS_LINE_AT,))
        return found


def find_window():
    """The program's window on the accessibility bus, or None."""
    tool = atspi()
    try:
        app = tool.find_application(PROGRAM_NAME)
    except (tool.NotYet, tool.GLib.Error):
        return None
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is not None and window.get_name() == CAPTION:
            return window
    return None


def inside(extents, x, y, margin=0):
    left, top, width, height = extents
    return left - margin <= x < left + width + margin and top - margin <= y < top + height + margin


class Driver:
    def __init__(self, run, window_id):
        self.run = run
        self.window_id = window_id
        self.reading = None
        self.maximised = False

    def refresh(self):
        started = time.monotonic()
        window = find_window()
        if window is None:
            raise Failure(self.run.report('the window is gone from AT-SPI'))
        self.reading = Reading(window)
        return time.monotonic() - started

    def end_button(self):
        return self.reading.buttons[END_BUTTON_TEXT]

    def random_action(self):
        rng = self.run.rng
        kind = rng.choices(['control', 'client', 'outside', 'key', 'resize', 'maximise'],
                           weights=[8, 4, 1, 8, 1, 1])[0]
        left, top, width, height = self.reading.window_extents
        if kind == 'control':
            box = rng.choice(self.reading.controls)
            self.click(box[0] + rng.randrange(max(box[2], 1)),
                       box[1] + rng.randrange(max(box[3], 1)), 'in a control')
        elif kind == 'client':
            self.click(left + rng.randrange(max(width, 1)), top + rng.randrange(max(height, 1)),
                       'in the window')
        elif kind == 'outside' and not self.maximised:
            for _ in range(20):
                x, y = rng.randrange(SCREEN[0]), rng.randrange(SCREEN[1])
                # Clear of the frame too: openbox's title bar and borders lie around it.
                if not inside((left, top - 30, width, height + 30), x, y, margin=10):
                    self.click(x, y, 'outside the window')
                    break
        elif kind == 'key':
            key = rng.choice(KEYS)
            if key in ACTIVATING_KEYS:
                self.refresh()  # Space or Enter on a focused おわる would end the run
                if self.reading.focused == END_BUTTON_TEXT:
                    key = 'Tab'
            self.run.note('key %s' % key)
            xdotool('key', key)  # to the focused window, as a keyboard's keys go
        elif kind == 'resize' and not self.maximised:
            new_width, new_height = rng.randrange(150, 900), rng.randrange(150, 700)
            self.run.note('resize to %dx%d' % (new_width, new_height))
            xdotool('windowsize', self.window_id, new_width, new_height)
        elif kind == 'maximise':
            self.toggle_maximised()
        if kind in ('resize', 'maximise'):
            time.sleep(0.3)
            self.refresh()

    def toggle_maximised(self):
        # openbox maximises and restores on a double click on the title bar.
        left, top, width, _ = self.reading.window_extents
        x = left + min(width // 2, 120)
        self.run.note('double click on the title bar at %d' % x)
        xdotool('mousemove', x, max(top - 10, 1), 'click', '--repeat', '2', '--delay', '80', '1')
        self.maximised = not self.maximised

    def click(self, x, y, where):
        if inside(self.end_button(), x, y, margin=1):
            return  # おわる ends the program; it is pressed once, at the end
        self.run.note('click at %d,%d %s' % (x, y, where))
        xdotool('mousemove', x, y, 'click', '1')


def check(program, run, driver):
    if program.poll() is not None:
        raise Failure(run.report('the program ended (code %s)' % program.returncode))
    faults = []
    for _ in range(2):
        seconds = driver.refresh()
        if seconds > 5:
            faults = ['the program took %.1f s to answer' % seconds]
        else:
            faults = driver.reading.faults()
        if not faults:
            break
        time.sleep(1.0)
    run.checks += 1
    if faults:
        raise Failure(run.report('; '.join(faults)))


def random_input(program_path, work_dir, run):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1')
    log = open(os.path.join(work_dir, 'program.log'), 'w')
    program = subprocess.Popen([program_path], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        deadline = time.monotonic() + 30
        window_id = ''
        while not window_id:
            if program.poll() is not None or time.monotonic() > deadline:
                raise Failure('no window (program code %s)' % program.returncode)
            window_id = xdotool('search', '--onlyvisible', '--name', CAPTION).split()[:1]
            window_id = window_id[0] if window_id else ''
            time.sleep(0.1)
        driver = Driver(run, window_id)
        deadline = time.monotonic() + 30
        while find_window() is None:
            if time.monotonic() > deadline:
                raise Failure('the window never showed on AT-SPI')
            time.sleep(0.2)
        driver.refresh()
        while run.going_on():
            for _ in range(BURST):
                driver.random_action()
            time.sleep(0.2)
            check(program, run, driver)
        # おわる may lie outside a window made small: give the window its size back first.
        if driver.maximised:
            driver.toggle_maximised()
        run.note('resize to 420x560')
        xdotool('windowsize', window_id, 420, 560)
        time.sleep(0.3)
        driver.refresh()
        box = driver.end_button()
        run.note('click on おわる')
        xdotool('mousemove', box[0] + box[2] // 2, box[1] + box[3] // 2, 'click', '1')
        try:
            code = program.wait(20)
        except subprocess.TimeoutExpired:
            raise Failure(run.report('the program did not end after おわる'))
        if code != 0:
            raise Failure(run.report('exit code %d after おわる' % code))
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
    run = RandomRun()
    with Desktop(work_dir):
        try:
            random_input(program_path, work_dir, run)
        except Failure as failure:
            print('FAILED random_input:', failure)
            sys.exit(1)
    print('ok random_input:', run.summary())


if __name__ == '__main__':
    main()
