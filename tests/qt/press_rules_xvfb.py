#!/usr/bin/python3
"""The press table (tests/support/press_rules.json) on the real Linux program.

Usage: press_rules_xvfb.py <tallyfox2> <work dir>
The program runs in a private session of tests/support/harness.py (an X server with openbox, a
session bus and its accessibility bus); xdotool presses the left, right and middle buttons, and
the window is read back through AT-SPI (tests/support/atspi_tool.py).
"""
import os
import shutil
import subprocess
import sys

import harness
import press_rules
import program_map
import waiting
from waiting import Failure

PROGRAM = program_map.load()
CAPTION = PROGRAM.caption
PROGRAM_NAME = 'tallyfox2'  # the application's name on the accessibility bus
STATUS_LINE_AT = PROGRAM['Label6'].rect[:2]
WAIT_SECONDS = 60
X_BUTTONS = {'left': '1', 'middle': '2', 'right': '3'}
# Each control by the name assistive technology gives it.
NAMES = {(c.accessible_name or c.text): c.name for c in PROGRAM.controls.values()
         if c.cls in ('TButton', 'TRadioButton', 'TCheckBox', 'TListBox')}
CONTROL_ROLES = ('radio button', 'push button', 'check box', 'list')


def xdotool(*args):
    subprocess.run(['xdotool', *args], capture_output=True, timeout=30, check=True)


class LinuxWindow:
    def __init__(self, program, window_id):
        self.program = program
        self.window_id = window_id

    def point(self, control):
        if control == 'ListBox1':
            return PROGRAM.item_point(control, 4)
        return PROGRAM.click_point(control)

    def press_then_key(self, control, button, key):
        x, y = self.point(control)
        command = ['mousemove', '--window', self.window_id, str(x), str(y),
                   'click', X_BUTTONS[button]]
        if key:
            command += ['key', key]
        xdotool(*command)

    def key(self, key):
        xdotool('key', key)

    def read(self):
        import atspi_tool as tool
        try:
            app = tool.find_application(PROGRAM_NAME)
        except (tool.NotYet, tool.GLib.Error):
            return None
        windows = [app.get_child_at_index(i) for i in range(app.get_child_count())]
        window = next((w for w in windows if w is not None and w.get_name() == CAPTION), None)
        if window is None:
            return None
        origin = tool.Atspi.Component.get_extents(window, tool.Atspi.CoordType.SCREEN)
        focus, radio3, ticked, selection, status = None, False, False, -1, None
        for node, _ in tool.walk(window):
            states = tool.state_names(node)
            role = node.get_role_name()
            name = NAMES.get(node.get_name())
            # A list's current item reads as focused whether or not the list is: controls only.
            if 'focused' in states and role in CONTROL_ROLES:
                focus = name
            if name == 'RadioButton3':
                radio3 = 'checked' in states
            if name == 'CheckBox1':
                ticked = 'checked' in states
            if name == 'ListBox1':
                for i in range(node.get_child_count()):
                    item = node.get_child_at_index(i)
                    if item is not None and 'selected' in tool.state_names(item):
                        selection = i
            if role == 'label':
                r = tool.Atspi.Component.get_extents(node, tool.Atspi.CoordType.SCREEN)
                if (r.x - origin.x, r.y - origin.y) == STATUS_LINE_AT:
                    status = node.get_name()
        if status is None:
            return None
        return press_rules.Reading(focus, radio3, ticked, selection, status)

    def wait_exit(self):
        return waiting.wait_exit(self.program, WAIT_SECONDS, 'the program after おわる')


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program_path, work_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for tool in ('Xvfb', 'openbox', 'dbus-daemon', 'xdotool'):
        if not shutil.which(tool):
            print('SKIP: %s is not installed (scripts/install-deps.sh installs it)' % tool)
            sys.exit(77)
    os.makedirs(work_dir, exist_ok=True)
    try:
        with harness.Session(work_dir, wm=True, bus=True):
            with open(os.path.join(work_dir, 'program.log'), 'w') as log:
                program = subprocess.Popen([program_path], stdout=log, stderr=subprocess.STDOUT)
                try:
                    window_id = waiting.x_window(CAPTION, WAIT_SECONDS, program)
                    xdotool('windowactivate', '--sync', window_id)
                    press_rules.run(LinuxWindow(program, window_id))
                finally:
                    if program.poll() is None:
                        program.kill()
                        program.wait(10)
    except Failure as failure:
        print('FAILED press_rules:', failure)
        sys.exit(1)
    print('ok press_rules: every row of %s' % os.path.basename(press_rules.TABLE))
    print(waiting.headroom())


if __name__ == '__main__':
    main()
