#!/usr/bin/python3
"""Modified keys on the real Linux program: Alt or Super acts on no control, a button takes
no modified key, and Ctrl+Space checks a radio button as Space does.

Usage: modified_keys_xvfb.py <tallyfox2> <work dir>
The program runs in a private session of tests/support/harness.py (an X server with openbox,
a session bus and its accessibility bus); xdotool presses real keys, and the window is read back
through AT-SPI (tests/support/atspi_tool.py). openbox is told not to take Alt+Space for its own
window menu, so that key reaches the program as it does under a window manager that leaves it.

With やさしいひきざん focused, arrows and Enter with Alt, Super or Ctrl, and Space with Alt or
Super, must neither move the focus nor check it, and Ctrl+Space then checks it; with ひとつずつ
focused, Space and Enter with any modifier must not take a step. Every check
ends with a bare key whose effect is awaited (Tab, Space), so the modified keys before it have
been handled when the state is read. おわる ends the program with exit code 0.
"""
import os
import re
import shutil
import subprocess
import sys
import time

import harness
import program_map
import waiting
from waiting import Failure

PROGRAM = program_map.load()
CAPTION = PROGRAM.caption
PROGRAM_NAME = 'tallyfox2'  # the application's name on the accessibility bus
STATUS_LINE_AT = PROGRAM['Label6'].rect[:2]  # the status line's place in the client area
WAIT_SECONDS = 60
CONTROL_ROLES = ('radio button', 'push button', 'check box', 'list')

RADIO_KEYS = ['alt+Down', 'super+Down', 'ctrl+Down', 'alt+Right', 'alt+space', 'super+space',
              'alt+Return', 'ctrl+Return']
BUTTON_KEYS = ['alt+space', 'super+space', 'ctrl+space', 'shift+space', 'alt+Return',
               'super+Return', 'ctrl+Return', 'shift+Return', 'alt+Down']


def xdotool(*args):
    return subprocess.run(['xdotool', *args], capture_output=True, text=True, timeout=30,
                          check=False).stdout


def read_window():
    """(focused name, names of the checked radio buttons, status line), or None."""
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
    focused, checked, status = None, [], None
    for node, _ in tool.walk(window):
        states = tool.state_names(node)
        role = node.get_role_name()
        # A list's current item reads as focused whether or not the list is: controls only.
        if 'focused' in states and role in CONTROL_ROLES:
            focused = node.get_name()
        if role == 'radio button' and 'checked' in states:
            checked.append(node.get_name())
        if role == 'label':
            r = tool.Atspi.Component.get_extents(node, tool.Atspi.CoordType.SCREEN)
            if (r.x - origin.x, r.y - origin.y) == STATUS_LINE_AT:
                status = node.get_name()
    return focused, checked, status


def wait_for(what, condition):
    """Polls the window until `condition(reading)` holds; returns that reading."""
    started = time.monotonic()
    reading = None
    while time.monotonic() < started + WAIT_SECONDS:
        reading = read_window()
        if reading is not None and condition(reading):
            waiting.note_wait(what, time.monotonic() - started, WAIT_SECONDS)
            return reading
        time.sleep(0.1)
    raise Failure('%s: never came (last seen: focus %r, checked %r, status %r)'
                  % ((what,) + (reading or (None, None, None))))


def keys(*names):
    xdotool('key', '--delay', '50', *names)


def expect(reading, focused, checked, status_test, what):
    got_focus, got_checked, got_status = reading
    faults = []
    if got_focus != focused:
        faults.append('focus on %r, expected %r' % (got_focus, focused))
    if got_checked != checked:
        faults.append('checked %r, expected %r' % (got_checked, checked))
    if not status_test(got_status or ''):
        faults.append('status line %r' % got_status)
    if faults:
        raise Failure('%s: %s' % (what, '; '.join(faults)))


def run(program_path, work_dir):
    log = open(os.path.join(work_dir, 'program.log'), 'w')
    program = subprocess.Popen([program_path], stdout=log, stderr=subprocess.STDOUT)
    try:
        window_id = waiting.x_window(CAPTION, WAIT_SECONDS, program)
        xdotool('windowactivate', '--sync', window_id)
        wait_for('the first radio button focused', lambda r: r[0] == 'たしざん１けた＋１けた')

        keys('Tab', 'Tab')
        wait_for('やさしいひきざん focused', lambda r: r[0] == 'やさしいひきざん')
        keys(*RADIO_KEYS, 'Tab')
        # The Tab lands on the next radio button only if nothing moved the focus before it.
        reading = wait_for('the Tab after the modified keys',
                           lambda r: r[0] != 'やさしいひきざん')
        expect(reading, 'ひきざん１けたをひく', ['たしざん１けた＋１けた'], lambda s: s == '',
               'modified keys on やさしいひきざん (%s)' % ' '.join(RADIO_KEYS))

        # Ctrl+Space checks a radio button as Space does: the keys do reach the program.
        keys('shift+Tab', 'ctrl+space')
        reading = wait_for('Ctrl+Space checking やさしいひきざん',
                           lambda r: r[1] == ['やさしいひきざん'])
        expect(reading, 'やさしいひきざん', ['やさしいひきざん'], lambda s: s == '',
               'Ctrl+Space on やさしいひきざん')

        keys(*['Tab'] * 6)
        wait_for('ひとつずつ focused', lambda r: r[0] == 'ひとつずつ')
        keys(*BUTTON_KEYS, 'space')
        reading = wait_for('the step of the bare Space', lambda r: r[2] != '')
        expect(reading, 'ひとつずつ', ['やさしいひきざん'], lambda s: re.fullmatch(r'1/\d+', s),
               'modified keys on ひとつずつ (%s), then a bare Space' % ' '.join(BUTTON_KEYS))

        keys('shift+Tab')
        wait_for('おわる focused', lambda r: r[0] == 'おわる')
        keys('Return')
        code = waiting.wait_exit(program, WAIT_SECONDS, 'the program after Enter on おわる')
        if code != 0:
            raise Failure('exit code %d after おわる' % code)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait(10)
        log.close()


def leave_alt_space_to_the_program(work_dir):
    """An openbox configuration of our own: the stock one without its Alt+Space binding."""
    with open('/etc/xdg/openbox/rc.xml', encoding='utf-8') as stock:
        rc = stock.read()
    rc, bindings = re.subn(r'<keybind key="A-space">.*?</keybind>', '', rc, flags=re.S)
    if bindings != 1:
        raise Failure('the stock openbox configuration has no single Alt+Space binding')
    config = os.path.join(work_dir, 'config')
    os.makedirs(os.path.join(config, 'openbox'), exist_ok=True)
    with open(os.path.join(config, 'openbox', 'rc.xml'), 'w', encoding='utf-8') as ours:
        ours.write(rc)
    os.environ['XDG_CONFIG_HOME'] = config


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program_path, work_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for tool in ('Xvfb', 'openbox', 'dbus-daemon', 'dbus-send', 'xdotool', 'xprop'):
        if not shutil.which(tool):
            print('FAILED: %s is not installed (scripts/packages.txt lists it)' % tool)
            sys.exit(1)
    if not os.path.exists('/etc/xdg/openbox/rc.xml'):
        print('FAILED: openbox has no stock configuration to start from (its package installs it)')
        sys.exit(1)
    os.makedirs(work_dir, exist_ok=True)
    try:
        leave_alt_space_to_the_program(work_dir)
        with harness.Session(work_dir, wm=True, bus=True):
            run(program_path, work_dir)
    except Failure as failure:
        print('FAILED modified_keys:', failure)
        sys.exit(1)
    print('ok modified_keys: as the form routes them, on a radio button and a button')
    print(waiting.headroom())


if __name__ == '__main__':
    main()
