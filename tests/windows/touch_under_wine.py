#!/usr/bin/python3
"""What the Windows program tells the tablet input service, read back under Wine.

Usage: touch_under_wine.py win32|win64 <tallyfox2.exe> <probe.exe> <work dir>
(tests/windows/wine_scenario.py)
The window and every one of its controls must switch off the service's press-and-hold (a held
touch would become a right click), its flicks and their fallback keys, both ways Windows asks:
the window property MicrosoftTabletPenServiceProperty and the answer to
WM_TABLET_QUERYSYSTEMGESTURESTATUS, sent to the window under the contact. The pen's visual
feedback stays on. Clicks still act once, and おわる ends the program with code 0.
Wine has no touch input: what a finger does on a real screen is not tested here.
win32 is the 32-bit file under 32-bit Wine, skipped (exit code 77) with the reason where the kernel
runs no 32-bit code; win64 is its 64-bit twin.
"""
import wine_scenario
from waiting import Failure
from wine_scenario import expect
from wine_session import PROGRAM

TABLET_DISABLE_PRESSANDHOLD = 0x00000001
TABLET_DISABLE_PENTAPFEEDBACK = 0x00000008
TABLET_DISABLE_PENBARRELFEEDBACK = 0x00000010
TABLET_DISABLE_FLICKS = 0x00010000
TABLET_DISABLE_FLICKFALLBACKKEYS = 0x00100000
REQUIRED = TABLET_DISABLE_PRESSANDHOLD | TABLET_DISABLE_FLICKS | TABLET_DISABLE_FLICKFALLBACKKEYS
KEPT = TABLET_DISABLE_PENTAPFEEDBACK | TABLET_DISABLE_PENBARRELFEEDBACK

# The window's children by id, from the map of the program: the labels are children too.
CONTROLS = {c.id: c.name for c in PROGRAM.controls.values() if c.rect and c.cls != 'TLabel'}
LABELS = {c.id for c in PROGRAM.controls.values() if c.cls == 'TLabel'}
WINDOW = -1
CHECKBOX1, CHECKBOX1_AT = PROGRAM['CheckBox1'].id, PROGRAM.click_point('CheckBox1')
BUTTON2_AT = PROGRAM.click_point('Button2')  # おわる


def gestures(session):
    """{id: (class, property, answer)} for the window (-1) and each child."""
    code, output = session.probe('gestures')
    if code != 0:
        raise Failure('the probe could not read the gestures (exit code %d)' % code)
    found = {}
    for line in output.splitlines():
        fields = line.split('\t')
        if fields[0] == 'gestures' and len(fields) == 5:
            found[int(fields[1])] = (fields[2], int(fields[3]), int(fields[4]))
    return found


def describe(flags):
    return '0x%08x' % flags if flags >= 0 else 'no answer'


def check_gestures(found):
    problems = []
    wanted = {WINDOW: 'the window', **CONTROLS, **{i: 'label %d' % i for i in LABELS}}
    for window_id, name in sorted(wanted.items()):
        if window_id not in found:
            problems.append('%s: not found' % name)
            continue
        _, prop, answer = found[window_id]
        for how, flags in (('property', prop), ('answer', answer)):
            if flags < 0 or flags & REQUIRED != REQUIRED or flags & KEPT:
                problems.append('%s: %s %s, wanted 0x%08x' % (name, how, describe(flags), REQUIRED))
    extra = set(found) - set(wanted)
    if extra:
        problems.append('children not in the layout: %r' % sorted(extra))
    if problems:
        raise Failure('touch settings:\n  ' + '\n  '.join(problems))
    print('press-and-hold, flicks and their keys off on the window and its %d children '
          '(flags 0x%08x)' % (len(found) - 1, found[WINDOW][1]))


def touch_settings(session):
    state, _ = session.start()
    check_gestures(gestures(session))
    # The answer changes nothing a click does: the check box toggles once.
    session.click(state, *CHECKBOX1_AT)
    state = session.wait_for('the check box ticked', lambda s: s.check(CHECKBOX1) == 1)
    session.click(state, *BUTTON2_AT)
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after おわる' % code)


if __name__ == '__main__':
    wine_scenario.main([touch_settings], [touch_settings])
