#!/usr/bin/python3
"""A build of the Windows program under Wine, driven by real clicks and keys.

Usage: run_under_wine.py win32|win64 <tallyfox2.exe> <probe.exe> <work dir> [scenario ...]
Each scenario starts the program, drives it, reads the controls back through the probe and ends
it the way a user would; the exit code must be 0. A screenshot lands in the work dir.
win32 is the file we ship; where this kernel runs no 32-bit code, it is skipped (exit code 77)
and the 64-bit twin (win64) runs every scenario in its place; elsewhere the twin runs a few.
"""
import os
import sys
import time

from wine_build import SKIP_CODE, WineBuild, wine_plan
from wine_session import CAPTION, Failure, WineSession

# Child ids are 100 + the control's place in the layout.
RADIO = {n: 99 + n for n in range(1, 7)}
BUTTON1, BUTTON2, LABEL1, LABEL2, LABEL3, BUTTON3, LISTBOX1 = 106, 107, 108, 109, 110, 111, 112
LABEL4, LABEL5, LABEL6, CHECKBOX1 = 114, 115, 116, 117

# Points inside the controls, in the client area's logical units.
RADIO4_AT = (231, 169)
CHECKBOX1_AT = (107, 249)
BUTTON1_AT = (252, 376)   # "タイマーで"
BUTTON2_AT = (252, 304)   # "おわる"
BUTTON3_AT = (252, 460)   # "ひとつずつ"
LIST_ITEM5_AT = (99, 450)  # the fifth item, as the list is drawn twice as tall
LIST_EMPTY_AT = (99, 480)  # below the items, inside the frame
LIST_ITEM1_AT = (99, 300)


def expect(condition, message):
    if not condition:
        raise Failure(message)


def problem_line(s):
    return ''.join(s.text(i) for i in (LABEL1, LABEL2, LABEL3, LABEL4, LABEL5))


def initial_screen(session, state):
    expect(state.caption == CAPTION, 'caption %r' % state.caption)
    expect(state.client == (377, 528), 'client area %r' % (state.client,))
    expect(problem_line(state) == '＋＝', 'problem line %r' % problem_line(state))
    expect(state.text(LABEL6) == '', 'status line %r' % state.text(LABEL6))
    expect([state.check(RADIO[n]) for n in range(1, 7)] == [1, 0, 0, 0, 0, 0], 'radio marks')
    expect(state.check(CHECKBOX1) == 0, 'check box ticked at start')
    expect(state.selection(LISTBOX1) == 0, 'list selection %d' % state.selection(LISTBOX1))
    texts = {BUTTON1: 'タイマーで', BUTTON2: 'おわる', BUTTON3: 'ひとつずつ',
             RADIO[1]: 'たしざん１けた＋１けた', RADIO[5]: '九九', CHECKBOX1: 'ばらばらのならびでだす'}
    for control, text in texts.items():
        expect(state.text(control) == text, 'control %d shows %r' % (control, state.text(control)))


def mouse_drill(session):
    """Radio switch, single steps, list clicks, a timed run at 1 s, shuffle, then おわる."""
    state, _ = session.start()
    initial_screen(session, state)

    session.click(state, *RADIO4_AT)
    state = session.wait_for('ひきざん１けたをひく checked', lambda s: s.check(RADIO[4]) == 1)
    expect([state.check(RADIO[n]) for n in range(1, 7)] == [0, 0, 0, 1, 0, 0], 'one radio mark')
    expect(problem_line(state) == 'ー＝', 'after the switch: %r' % problem_line(state))

    session.click(state, *BUTTON3_AT)
    state = session.wait_for('problem 1', lambda s: s.text(LABEL6) == '1/900')
    expect(problem_line(state) == '10ー0＝', 'problem 1: %r' % problem_line(state))
    session.click(state, *BUTTON3_AT)
    state = session.wait_for('answer 1', lambda s: s.text(LABEL5) == '10')
    expect(problem_line(state) == '10ー0＝10', 'answer 1: %r' % problem_line(state))

    session.click(state, *LIST_ITEM5_AT)
    state = session.wait_for('the fifth item', lambda s: s.selection(LISTBOX1) == 4)
    session.click(state, *LIST_EMPTY_AT)
    time.sleep(0.5)  # a click that must change nothing: give it time to do harm
    state = session.read()
    expect(state.selection(LISTBOX1) == 4, 'a click below the items moved the selection')
    session.screenshot(state, SCREENSHOT)
    session.click(state, *LIST_ITEM1_AT)
    state = session.wait_for('the first item', lambda s: s.selection(LISTBOX1) == 0)

    # After single steps a timed run goes on from the cursor: problem k (k >= 2) at
    # (k - 2) × 2 s after the press, its answer a second later. Readings may skip half-steps
    # on a busy machine, so each one is checked against the time it was taken.
    pressed = time.monotonic()
    session.click(state, *BUTTON1_AT)

    def half_steps_shown(s):
        k = int(s.text(LABEL6).split('/')[0] or 0)
        return 2 * (k - 2) + (1 if s.text(LABEL5) else 0) if k >= 2 else -1

    seen = -1
    while seen < 3:
        state = session.wait_for('the timed run going on', lambda s: half_steps_shown(s) > seen, 10)
        elapsed = time.monotonic() - pressed
        seen = half_steps_shown(state)
        k = seen // 2 + 2
        expected = '%dー%d＝%s' % (9 + k, k - 1, '10' if seen % 2 else '')
        expect(problem_line(state) == expected, 'half-step %d: %r' % (seen, problem_line(state)))
        expect(elapsed >= seen * 1.0 - 0.05, 'half-step %d seen %.2f s after the press' % (seen, elapsed))
        print('timed run: half-step %d seen %.2f s after the press' % (seen, elapsed))

    session.click(state, *BUTTON3_AT)
    state = session.wait_for('a single step', lambda s: half_steps_shown(s) > seen, 10)
    time.sleep(1.5)  # longer than the interval: no tick may follow a single step
    after = session.read()
    expect(problem_line(after) == problem_line(state) and after.text(LABEL6) == state.text(LABEL6),
           'the timer went on after a single step')

    session.click(state, *CHECKBOX1_AT)
    state = session.wait_for('the check box ticked', lambda s: s.check(CHECKBOX1) == 1)
    state = session.wait_for('the cleared lines', lambda s: problem_line(s) == 'ー＝')
    expect(state.text(LABEL6) == '', 'status after a rebuild: %r' % state.text(LABEL6))

    # おわる in the middle of a timed run ends the program at once.
    session.click(state, *BUTTON1_AT)
    state = session.wait_for('a timed run on the shuffled set', lambda s: s.text(LABEL6) == '1/900')
    session.click(state, *BUTTON2_AT)
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after おわる' % code)


def keyboard_drill(session):
    """Tab order, Space on a radio button and the check box, list keys, Enter on おわる."""
    state, _ = session.start()
    session.click(state, 370, 520)  # the window's own empty corner: it becomes active
    state = session.wait_for('the focus on the first radio button',
                             lambda s: s.focus == RADIO[1])
    session.key('Tab')
    session.wait_for('the focus on radio button 2', lambda s: s.focus == RADIO[2])
    session.key('space')
    state = session.wait_for('radio button 2 checked', lambda s: s.check(RADIO[2]) == 1)
    expect(state.check(RADIO[1]) == 0 and state.text(LABEL2) == '+', 'after Space on radio 2')
    visits = [RADIO[3], RADIO[4], RADIO[5], RADIO[6], BUTTON1, BUTTON2, BUTTON3, LISTBOX1,
              CHECKBOX1, RADIO[1]]
    for control in visits:
        session.key('Tab')
        session.wait_for('the focus on control %d' % control, lambda s, c=control: s.focus == c)
        if control == BUTTON3:
            session.key('space')  # a single step
            state = session.wait_for('problem 1', lambda s: s.text(LABEL6) == '1/900')
            expect(problem_line(state) == '10+0＝', 'problem 1: %r' % problem_line(state))
    session.key('shift+Tab', 'shift+Tab')
    session.wait_for('the focus back on the list', lambda s: s.focus == LISTBOX1)
    session.key('Down')
    session.wait_for('the second item', lambda s: s.selection(LISTBOX1) == 1)
    session.key('End')
    session.wait_for('the last item', lambda s: s.selection(LISTBOX1) == 4)
    session.key('a')  # no type-to-select
    session.key('Tab', 'space')
    state = session.wait_for('the check box ticked', lambda s: s.check(CHECKBOX1) == 1)
    expect(state.selection(LISTBOX1) == 4, 'a letter moved the list selection')
    session.key('shift+Tab', 'shift+Tab', 'shift+Tab')
    session.wait_for('the focus on おわる', lambda s: s.focus == BUTTON2)
    session.key('Return')
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after Enter on おわる' % code)


def high_dpi(session):
    """At 144 DPI every place and size is 1.5 times as large, and the list's hit test with it."""
    session.set_dpi(144)
    try:
        state, _ = session.start()
        expect(state.client == (566, 792), 'client area at 144 DPI: %r' % (state.client,))
        session.click(state, *LIST_ITEM5_AT, scale=1.5)
        session.wait_for('the fifth item at 144 DPI', lambda s: s.selection(LISTBOX1) == 4)
        session.click(state, *RADIO4_AT, scale=1.5)
        session.wait_for('radio button 4 at 144 DPI', lambda s: s.check(RADIO[4]) == 1)
        session.key('alt+F4')
        code = session.wait_exit()
        expect(code == 0, 'exit code %d after Alt+F4' % code)
    finally:
        session.set_dpi(96)


def scaled_geometry(geometry, factor):
    """The controls' places, sizes and font heights that `geometry` (at 96 DPI) has at `factor`."""
    out = {}
    for control, (left, top, width, height, font) in geometry.items():
        right, bottom = round((left + width) * factor), round((top + height) * factor)
        out[control] = (round(left * factor), round(top * factor), right - round(left * factor),
                        bottom - round(top * factor), round(font * factor))
    return out


def expect_geometry(state, expected, what, tolerance):
    expect(set(state.geometry) == set(expected), '%s: controls %s' % (what, sorted(state.geometry)))
    for control, want in expected.items():
        got = state.geometry[control]
        expect(all(abs(g - w) <= tolerance for g, w in zip(got, want)),
               '%s: control %d at %r, expected %r' % (what, control, got, want))


def dpi_change(session):
    """WM_DPICHANGED 96 → 144 → 96, as Windows sends it when the window moves to a monitor of
    another DPI: the client area, every control's place, size and font, and the list's hit
    testing follow; back at 96 everything is as it was at start-up."""
    session.start()
    start = session.read('geometry')
    expect(start.client == (377, 528), 'client area %r' % (start.client,))
    expect(len(start.geometry) == 17, 'controls read back: %d' % len(start.geometry))
    expect(all(g[4] < 0 for g in start.geometry.values()),
           'font heights not read: %r' % start.geometry)
    for old, new in ((96, 144), (144, 96)):
        factor = new / 96
        code, _ = session.probe('dpi-change', str(old), str(new))
        expect(code == 0, 'WM_DPICHANGED %d -> %d not answered (probe code %d)' % (old, new, code))
        client = (round(377 * factor), round(528 * factor))
        state = session.wait_for('the client area at %d DPI' % new, lambda s: s.client == client,
                                 probe_args=('geometry',))
        what = 'after %d -> %d DPI' % (old, new)
        if new == 96:
            # Back where it started, to the pixel: nothing drifts by rounding twice.
            expect_geometry(state, start.geometry, what, 0)
            expect(state.list_item == start.list_item, '%s: list items %r' % (what, state.list_item))
        else:
            # Each edge scaled on its own; texts a control widens to fit may round a pixel more.
            expect_geometry(state, scaled_geometry(start.geometry, factor), what, 2)
            item_height = round(start.list_item[0] * factor)
            expect(abs(state.list_item[0] - item_height) <= 1, '%s: list items %r'
                   % (what, state.list_item))
        session.click(state, *LIST_ITEM5_AT, scale=factor)
        session.wait_for('the fifth item %s' % what, lambda s: s.selection(LISTBOX1) == 4)
        session.click(state, *LIST_ITEM1_AT, scale=factor)
        state = session.wait_for('the first item %s' % what, lambda s: s.selection(LISTBOX1) == 0)
    session.click(state, *BUTTON2_AT)
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after おわる' % code)


def timer_in_modal_loop(session):
    """The system menu runs a modal loop of Windows' own; the timed run goes on meanwhile."""
    state, _ = session.start()
    session.click(state, *BUTTON1_AT)
    session.wait_for('a timed run', lambda s: s.text(LABEL6) == '1/100')
    session.key('alt+space')
    session.wait_for('the system menu open', lambda s: s.in_menu)
    state = session.wait_for('problem 2 while the menu is open',
                             lambda s: int(s.text(LABEL6).split('/')[0] or 0) >= 2, 10)
    expect(state.in_menu, 'the menu closed by itself')
    session.key('Escape', 'Escape')
    session.wait_for('the menu closed', lambda s: not s.in_menu)
    session.key('alt+F4')
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after Alt+F4' % code)


def close_box(session):
    state, _ = session.start()
    left, top, right, _ = state.frame
    session.click_desktop(right - 13, top + 12)  # the caption's close button
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after the close box' % code)


def alt_f4(session):
    state, _ = session.start()
    session.click(state, 370, 520)  # the window's own empty corner: it becomes active
    session.key('alt+F4')
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after Alt+F4' % code)


SCENARIOS = (mouse_drill, keyboard_drill, alt_f4, close_box, timer_in_modal_loop, high_dpi,
             dpi_change)
# What the 64-bit twin runs where the 32-bit file runs too: the same sources built 64-bit,
# driven and rescaled once.
TWIN_SCENARIOS = (mouse_drill, dpi_change)


def run_scenarios(session, scenarios):
    failures = 0
    for scenario in scenarios:
        name = scenario.__name__
        started = time.monotonic()
        try:
            scenario(session)
            print('ok %s (%.0f s)' % (name, time.monotonic() - started))
        except Failure as failure:
            failures += 1
            print('FAILED', name + ':', failure)
            if session.program and session.program.poll() is None:
                session.program.kill()
                session.program.wait(10)
    return failures


if __name__ == '__main__':
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    ARCH, EXE, PROBE, WORK = sys.argv[1:5]
    SCREENSHOT = os.path.join(WORK, 'screenshot-windows-%s.png' % ARCH)
    build = WineBuild(ARCH, EXE, PROBE)
    chosen = sys.argv[5:]
    plan = wine_plan(build, [s for s in SCENARIOS if not chosen or s.__name__ in chosen],
                     [s for s in TWIN_SCENARIOS if not chosen or s.__name__ in chosen])
    print(plan.note)
    if not plan.scenarios:
        sys.exit(SKIP_CODE)
    with WineSession(WORK, build) as wine:
        sys.exit(1 if run_scenarios(wine, plan.scenarios) else 0)
