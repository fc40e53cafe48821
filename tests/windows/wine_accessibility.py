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

The scenario `roles`, the controls' roles and the list's selected item, is a test of its own. Whether
this system can read them at all is decided from controls the MSAA probe makes itself, a
standard push button and a standard list box with an item selected: where the system reads the
probe's button as "client" (Wine 8's oleacc gives every control that role) or no selection of
the probe's list, that reading cannot be checked, and the test is skipped (exit code 77) with
what the probe's own controls read. Where the probe's controls read right, the program's must.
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
# What the MSAA probe's own controls read where the system reads roles and selections.
REFERENCE = ('push button', 'reference item')
MSAA_SECONDS = 60  # a reading not done after a minute is stuck: read again
LABELS_IN_READING_ORDER = [LABEL1, LABEL2, LABEL3, LABEL4, LABEL5, LABEL6]


def read_msaa(session, probe):
    with tempfile.TemporaryFile() as out:
        try:
            subprocess.run([session.build.loader, probe], env=session.env(), stdout=out,
                           stderr=subprocess.DEVNULL, timeout=MSAA_SECONDS, check=False)
        except subprocess.TimeoutExpired:
            return None, None, [], None  # no reading: read again
        out.seek(0)
        lines = out.read().decode('utf-8', 'replace').splitlines()
    uia, window, controls, reference = None, None, [], None
    for line in lines:
        fields = line.split('\t')
        if fields[0] == 'reference':
            reference = (fields[1], fields[2])
        elif fields[0] == 'uia':
            uia = (fields[1] == '1', fields[2] == '1')
        elif fields[0] == 'window':
            window = (fields[1], fields[2], fields[3])
        elif fields[0] == 'control':
            controls.append((int(fields[1]), fields[2], fields[3], fields[4]))
    return uia, window, controls, reference


def read_window(session):
    """The window through MSAA once every control is listed with a name (a program busy on a
    loaded machine may not answer every question at first); the last reading after a minute."""
    probe = probe_file(session, 'msaa_probe.exe')
    session.start()
    deadline = time.monotonic() + MSAA_SECONDS
    while True:
        uia, window, controls, reference = read_msaa(session, probe)
        named = {c[0] for c in controls if c[2]}
        if window and set(NAMES) <= named or time.monotonic() > deadline:
            break
        time.sleep(0.5)
    print('MSAA window: role %r ("?": none read), name %r, client area named %r' % (window or ('',) * 3))
    for control in controls:
        print('MSAA control %d: role %r, name %r, selected %r' % control)
    print('MSAA probe\'s own controls: button role %r, list selection %r' % (reference or (None,) * 2))
    expect(window is not None and CAPTION in window[1:], 'window names %r' % (window,))
    return uia, reference, {c[0]: c for c in controls}, [c[0] for c in controls]


def names(session):
    _, _, by_id, order = read_window(session)
    for control, name in NAMES.items():
        expect(control in by_id, 'control %d not listed' % control)
        expect(by_id[control][2] == name, 'control %d named %r' % (control, by_id[control][2]))
    expect(order[:6] == LABELS_IN_READING_ORDER, 'child order %r' % order)


def roles(session):
    """Checks the roles and the list's selected item where this system reads those of the
    probe's own controls; skipped, with what it cannot read, where it reads neither."""
    _, reference, by_id, _ = read_window(session)
    expect(reference is not None, 'the MSAA probe read none of its own controls')
    role, selection = reference
    cannot = []
    if role == REFERENCE[0]:
        for control, expected in ROLES.items():
            got = by_id.get(control, (control, 'nothing: not listed'))[1]
            expect(got == expected, 'control %d has role %r' % (control, got))
        print('ok: every control has its role')
    else:
        cannot.append('this oleacc reads the probe\'s own standard button as %r, not %r'
                      % (role, REFERENCE[0]))
    if selection == REFERENCE[1]:
        first_pace = PROGRAM['ListBox1'].items[0]
        got = by_id.get(LISTBOX1, (LISTBOX1, '', '', 'nothing: not listed'))[3]
        expect(got == first_pace, 'the list\'s selected item reads %r' % got)
        print('ok: the list\'s selected item')
    else:
        cannot.append('it reads the selection of the probe\'s own list box as %r, not %r'
                      % (selection, REFERENCE[1]))
    if cannot:
        raise Skip('not checked, as this system\'s MSAA cannot read it: ' + '; '.join(cannot))


def drill_without_notifications(session):
    state, _ = session.start()
    uia, _, _, _ = read_msaa(session, probe_file(session, 'msaa_probe.exe'))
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
