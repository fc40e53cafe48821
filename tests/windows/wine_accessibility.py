#!/usr/bin/python3
"""What assistive technology reads of the Windows program under Wine, and the drill without
UI Automation's notification event.

Usage: wine_accessibility.py <tallyfox2.exe> <probe.exe> <msaa_probe.exe> <work dir>

Reads the window through Microsoft Active Accessibility (msaa_probe.exe): the window named with
its caption, every control that takes the focus named (the pace list with its Japanese name),
the labels first and in reading order. Wine 8's oleacc gives every control the role "client"
and lists no selection, so roles and the list's selected item are checked only where the
system reports them, and the test says so where it does not. Then a timed run: Wine 8's
uiautomationcore.dll lacks UiaRaiseNotificationEvent, so the program must go on silently
without it. What a Windows screen reader says is not checked here: Wine has none.
"""
import subprocess
import sys
import tempfile

from run_under_wine import (BUTTON1, BUTTON1_AT, BUTTON2, BUTTON2_AT, BUTTON3, CHECKBOX1,
                            LABEL1, LABEL2, LABEL3, LABEL4, LABEL5, LABEL6, LISTBOX1, RADIO,
                            expect)
from wine_build import WineBuild
from wine_session import CAPTION, Failure, WineSession

NAMES = {RADIO[1]: 'たしざん１けた＋１けた', RADIO[2]: 'たしざん２けた＋１けた',
         RADIO[3]: 'やさしいひきざん', RADIO[4]: 'ひきざん１けたをひく', RADIO[5]: '九九',
         RADIO[6]: '九九のはんたい', BUTTON1: 'タイマーで', BUTTON2: 'おわる', BUTTON3: 'ひとつずつ',
         LISTBOX1: 'タイマーの はやさ', CHECKBOX1: 'ばらばらのならびでだす'}
ROLES = {RADIO[1]: 'radio button', BUTTON1: 'push button', LISTBOX1: 'list',
         CHECKBOX1: 'check box', LABEL1: 'text'}
LABELS_IN_READING_ORDER = [LABEL1, LABEL2, LABEL3, LABEL4, LABEL5, LABEL6]


def read_msaa(session, probe):
    with tempfile.TemporaryFile() as out:
        subprocess.run([session.build.loader, probe], env=session.env(), stdout=out, stderr=subprocess.DEVNULL,
                       timeout=60, check=False)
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


def names_and_roles(session, exe, probe):
    session.start(exe)
    uia, window, controls = read_msaa(session, probe)
    print('MSAA window:', window)
    for control in controls:
        print('MSAA control %d: role %r, name %r, selected %r' % control)
    expect(window is not None and CAPTION in window[1:], 'window names %r' % (window,))
    by_id = {c[0]: c for c in controls}
    for control, name in NAMES.items():
        expect(control in by_id, 'control %d not listed' % control)
        expect(by_id[control][2] == name, 'control %d named %r' % (control, by_id[control][2]))
    if {c[1] for c in controls} == {'client'}:
        print('NOT VERIFIED here: roles (this oleacc calls every control "client" and the window '
              '%r) and the list\'s selected item (no accSelection)' % window[0])
    else:
        for control, role in ROLES.items():
            expect(by_id[control][1] == role,
                   'control %d has role %r' % (control, by_id[control][1]))
        expect(by_id[LISTBOX1][3] == '１びょうおき',
               'the list\'s selected item reads %r' % by_id[LISTBOX1][3])
    order = [c[0] for c in controls]
    expect(order[:6] == LABELS_IN_READING_ORDER, 'child order %r' % order)
    return uia


def drill_without_notifications(session, exe, uia):
    state, _ = session.start(exe)
    if uia is not None and not uia[1]:
        print('this Wine has no UiaRaiseNotificationEvent (UiaHostProviderFromHwnd: %s): '
              'the program must run on without announcing' % uia[0])
    session.click(state, *BUTTON1_AT)
    session.wait_for('the first answer of a timed run', lambda s: s.text(LABEL5) == '0', 10)
    session.wait_for('the second problem', lambda s: s.text(LABEL6) == '2/100', 10)
    session.click(state, *BUTTON2_AT)
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after おわる' % code)


if __name__ == '__main__':
    EXE, PROBE, MSAA_PROBE, WORK = sys.argv[1:5]
    failures = 0
    with WineSession(WORK, WineBuild('win64', EXE, PROBE)) as wine:
        uia = None
        for name, scenario in (('names_and_roles', lambda: names_and_roles(wine, EXE, MSAA_PROBE)),
                               ('drill_without_notifications',
                                lambda: drill_without_notifications(wine, EXE, uia))):
            try:
                result = scenario()
                if name == 'names_and_roles':
                    uia = result
                print('ok', name)
            except Failure as failure:
                failures += 1
                print('FAILED', name + ':', failure)
            if wine.program and wine.program.poll() is None:
                wine.program.kill()
                wine.program.wait(10)
    sys.exit(1 if failures else 0)
