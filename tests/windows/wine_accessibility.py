#!/usr/bin/python3
"""What assistive technology reads of the Windows program under Wine, and the drill without
UI Automation's notification event.

Usage: wine_accessibility.py [--roles] <tallyfox2.exe> <probe.exe> <msaa_probe.exe> <work dir>

Reads the window through Microsoft Active Accessibility (msaa_probe.exe): the window named with
its caption, every control that takes the focus named (the pace list with its Japanese name),
the labels first and in reading order. Then a timed run: Wine 8's uiautomationcore.dll lacks
UiaRaiseNotificationEvent, so the program must go on silently without it. What a Windows
screen reader says is not checked here: Wine has none.

With --roles, only the controls' roles and the list's selected item, a test of its own. Whether
this system can read them at all is decided from controls the MSAA probe makes itself, a
standard push button and a standard list box with an item selected: where the system reads the
probe's button as "client" (Wine 8's oleacc gives every control that role) or no selection of
the probe's list, that reading cannot be checked, and the test is skipped (exit code 77) with
what the probe's own controls read. Where the probe's controls read right, the program's must.
"""
import subprocess
import sys
import tempfile
import time

import waiting
from run_under_wine import (BUTTON1, BUTTON1_AT, BUTTON2, BUTTON2_AT, CHECKBOX1, LABEL1, LABEL2,
                            LABEL3, LABEL4, LABEL5, LABEL6, LISTBOX1, RADIO, expect, position)
from wine_build import SKIP_CODE, WineBuild
from wine_session import CAPTION, PROGRAM, Failure, WineSession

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


def read_window(session, exe, probe):
    """The window through MSAA once every control is listed with a name (a program busy on a
    loaded machine may not answer every question at first); the last reading after a minute."""
    session.start(exe)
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


def names(session, exe, probe):
    uia, _, by_id, order = read_window(session, exe, probe)
    for control, name in NAMES.items():
        expect(control in by_id, 'control %d not listed' % control)
        expect(by_id[control][2] == name, 'control %d named %r' % (control, by_id[control][2]))
    expect(order[:6] == LABELS_IN_READING_ORDER, 'child order %r' % order)
    return uia


def roles(session, exe, probe):
    """Checks the roles and the list's selected item where this system reads those of the
    probe's own controls; what it cannot read, as the reason to skip, or None."""
    _, reference, by_id, _ = read_window(session, exe, probe)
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
    return '; '.join(cannot) or None


def drill_without_notifications(session, exe, uia):
    state, _ = session.start(exe)
    if uia is not None and not uia[1]:
        print('this Wine has no UiaRaiseNotificationEvent (UiaHostProviderFromHwnd: %s): '
              'the program must run on without announcing' % uia[0])
    session.click(state, *BUTTON1_AT)
    # Problem 2 comes after the first answer; the position only grows while the run goes on.
    session.wait_for('the second problem of a timed run', lambda s: position(s) >= 2)
    session.click(state, *BUTTON2_AT)
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after おわる' % code)


def end_program(wine):
    if wine.program and wine.program.poll() is None:
        wine.program.kill()
        wine.program.wait(10)


def main(argv):
    only_roles = argv[:1] == ['--roles']
    if only_roles:
        argv = argv[1:]
    if len(argv) != 4:
        sys.exit(__doc__)
    exe, probe, msaa_probe, work = argv
    failures = 0
    with WineSession(work, WineBuild('win64', exe, probe)) as wine:
        if only_roles:
            try:
                reason = roles(wine, exe, msaa_probe)
            except Failure as failure:
                print('FAILED roles:', failure)
                return 1
            finally:
                end_program(wine)
            if reason:
                print('SKIPPED: not checked, as this system\'s MSAA cannot read it: ' + reason)
                return SKIP_CODE
            print('ok roles')
            return 0
        uia = None
        try:
            uia = names(wine, exe, msaa_probe)
            print('ok names')
        except Failure as failure:
            failures += 1
            print('FAILED names:', failure)
        end_program(wine)
        try:
            drill_without_notifications(wine, exe, uia)
            print('ok drill_without_notifications')
        except Failure as failure:
            failures += 1
            print('FAILED drill_without_notifications:', failure)
        end_program(wine)
    print(waiting.headroom())
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
