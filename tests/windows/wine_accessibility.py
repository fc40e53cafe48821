#!/usr/bin/python3
"""What assistive technology reads of the Windows program under Wine, and the drill without
UI Automation's notification event.

Usage: wine_accessibility.py win64 <tallyfox2.exe> <probe.exe> <work dir> [scenario ...]
(tests/windows/wine_scenario.py; msaa_probe.exe lies beside the probe)

Reads the window through Microsoft Active Accessibility (msaa_probe.exe): the window named with
its caption, every control that takes the focus named (the pace list with its Japanese name),
the labels first and in reading order. Then a timed run: Wine 8's uiautomationcore.dll lacks
UiaRaiseNotificationEvent, so the program must go on silently without it. What a Windows
screen reader says is not checked here: Wine has none.

The scenario `roles`, the controls' roles and the list's selected item, is a test of its own:
Wine 8's oleacc gives every control the role "client" and lists no selection, so where it does,
that test is skipped (exit code 77) with the reason, and the rest still counts.
"""
import subprocess
import tempfile
import time

import wine_scenario
from run_under_wine import (BUTTON1, BUTTON1_AT, BUTTON2_AT, CHECKBOX1, LABEL1, LABEL2,
                            LABEL3, LABEL4, LABEL5, LABEL6, LISTBOX1, RADIO, position)
from wine_scenario import Skip, expect, probe_file
from wine_session import CAPTION, PROGRAM

# Every control that takes the focus, named with its text or its accessible name.
NAMES = {c.id: c.accessible_name or c.text for c in PROGRAM.controls.values()
         if c.cls in ('TButton', 'TRadioButton', 'TCheckBox', 'TListBox')}
ROLES = {RADIO[1]: 'radio button', BUTTON1: 'push button', LISTBOX1: 'list',
         CHECKBOX1: 'check box', LABEL1: 'text'}
MSAA_SECONDS = 60  # a reading not done after a minute is stuck: read again
LABELS_IN_READING_ORDER = [LABEL1, LABEL2, LABEL3, LABEL4, LABEL5, LABEL6]


def read_msaa(session, probe):
    with tempfile.TemporaryFile() as out:
        try:
            subprocess.run([session.build.loader, probe], env=session.env(), stdout=out,
                           stderr=subprocess.DEVNULL, timeout=MSAA_SECONDS, check=False)
        except subprocess.TimeoutExpired:
            return None, None, []  # no reading: read again
        out.seek(0)
        lines = out.read().decode('utf-8', 'replace').splitlines()
    uia, window, controls = None, None, []
    for line in lines:
        fields = line.split('\t')
        if fields[0] == 'uia':
            uia = (fields[1] == '1', fields[2] == '1')
        elif fields[0] == 'window':
            window = (fields[1], fields[2], fields[3])
        elif fields[0] == 'control':
            controls.append((int(fields[1]), fields[2], fields[3], fields[4]))
    return uia, window, controls


def read_window(session):
    """The window through MSAA once every control is listed with a name (a program busy on a
    loaded machine may not answer every question at first); the last reading after a minute."""
    probe = probe_file(session, 'msaa_probe.exe')
    session.start()
    deadline = time.monotonic() + MSAA_SECONDS
    while True:
        uia, window, controls = read_msaa(session, probe)
        named = {c[0] for c in controls if c[2]}
        if window and set(NAMES) <= named or time.monotonic() > deadline:
            break
        time.sleep(0.5)
    print('MSAA window:', window)
    for control in controls:
        print('MSAA control %d: role %r, name %r, selected %r' % control)
    expect(window is not None and CAPTION in window[1:], 'window names %r' % (window,))
    return uia, window, {c[0]: c for c in controls}, [c[0] for c in controls]


def names(session):
    _, _, by_id, order = read_window(session)
    for control, name in NAMES.items():
        expect(control in by_id, 'control %d not listed' % control)
        expect(by_id[control][2] == name, 'control %d named %r' % (control, by_id[control][2]))
    expect(order[:6] == LABELS_IN_READING_ORDER, 'child order %r' % order)


def roles(session):
    """The roles and the list's selected item; skipped if this system reports neither."""
    _, window, by_id, _ = read_window(session)
    if {c[1] for c in by_id.values()} == {'client'}:
        raise Skip('roles and the list\'s selection cannot be read here: this oleacc gives '
                   'every control the role "client" (the window %r) and lists no selection '
                   '(no accSelection)' % window[0])
    for control, role in ROLES.items():
        expect(by_id[control][1] == role, 'control %d has role %r' % (control, by_id[control][1]))
    first_pace = PROGRAM['ListBox1'].items[0]
    expect(by_id[LISTBOX1][3] == first_pace,
           'the list\'s selected item reads %r' % by_id[LISTBOX1][3])


def drill_without_notifications(session):
    state, _ = session.start()
    uia, _, _ = read_msaa(session, probe_file(session, 'msaa_probe.exe'))
    if uia is not None and not uia[1]:
        print('this Wine has no UiaRaiseNotificationEvent (UiaHostProviderFromHwnd: %s): '
              'the program must run on without announcing' % uia[0])
    session.click(state, *BUTTON1_AT)
    # Problem 2 comes after the first answer; the position only grows while the run goes on.
    session.wait_for('the second problem of a timed run', lambda s: position(s) >= 2)
    session.click(state, *BUTTON2_AT)
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after おわる' % code)


SCENARIOS = (names, drill_without_notifications, roles)


if __name__ == '__main__':
    wine_scenario.main(SCENARIOS, SCENARIOS)
