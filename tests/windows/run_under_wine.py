#!/usr/bin/python3
"""A build of the Windows program under Wine, driven by real clicks and keys.

Usage: run_under_wine.py win32|win64 <tallyfox2.exe> <probe.exe> <work dir> [scenario ...]
(tests/windows/wine_scenario.py). Each scenario starts the program, drives it, reads the controls back through the probe and ends
it the way a user would; the exit code must be 0. A screenshot lands in the work dir.
win32 is the file we ship; where this kernel runs no 32-bit code, it is skipped (exit code 77)
and the 64-bit twin (win64) runs every scenario in its place; elsewhere the twin runs a few.
"""
import os
import subprocess
import time

import press_rules
import wine_scenario
from wine_scenario import expect, probe_file
from wine_session import CAPTION, PROGRAM

# The controls' child-window ids, from the map of the program.
RADIO = {n: c.id for n, c in enumerate(PROGRAM.of_class('TRadioButton'), 1)}
BUTTON1, BUTTON2, BUTTON3 = (PROGRAM[n].id for n in ('Button1', 'Button2', 'Button3'))
LABEL1, LABEL2, LABEL3, LABEL4, LABEL5, LABEL6 = (PROGRAM['Label%d' % n].id for n in range(1, 7))
LISTBOX1, CHECKBOX1 = PROGRAM['ListBox1'].id, PROGRAM['CheckBox1'].id
CLIENT = PROGRAM.client

# Points inside the controls, in the client area's logical units.
RADIO4_AT = PROGRAM.click_point('RadioButton4')
CHECKBOX1_AT = PROGRAM.click_point('CheckBox1')
BUTTON1_AT = PROGRAM.click_point('Button1')  # "タイマーで"
BUTTON2_AT = PROGRAM.click_point('Button2')  # "おわる"
BUTTON3_AT = PROGRAM.click_point('Button3')  # "ひとつずつ"
LIST_ITEM1_AT = PROGRAM.item_point('ListBox1', 0)
LIST_ITEM2_AT = PROGRAM.item_point('ListBox1', 1)
LIST_ITEM5_AT = PROGRAM.item_point('ListBox1', 4)
_last_item, _list = PROGRAM['ListBox1'].item_rects[-1], PROGRAM['ListBox1'].rect
LIST_EMPTY_AT = (LIST_ITEM1_AT[0],  # below the items, inside the frame
                 int((_last_item[1] + _last_item[3] + _list[1] + _list[3]) / 2))
EMPTY_CORNER_AT = (CLIENT[0] - 7, CLIENT[1] - 8)  # the window's own: no control lies there


def right_end(name):
    """A point in a control near its right edge, far right of a short text."""
    x, y, w, h = PROGRAM[name].rect
    return int(x + w - 7), int(y + h / 2)


# Each native control's layout rectangle (x, y, width, height) in logical units, and for a
# control a text may widen the right edge it may widen up to; None where the width is exact.
LAYOUT = {c.id: (c.rect, c.widening_limit) for c in PROGRAM.controls.values() if c.rect}


def position(s):
    """The k of the status line's k/N: 0 before the first step. It only grows during a run."""
    return int(s.text(LABEL6).split('/')[0] or 0)


def problem_line(s):
    return ''.join(s.text(i) for i in (LABEL1, LABEL2, LABEL3, LABEL4, LABEL5))


def initial_screen(session, state):
    expect(state.caption == CAPTION, 'caption %r' % state.caption)
    expect(state.client == CLIENT, 'client area %r' % (state.client,))
    expect(problem_line(state) == '＋＝', 'problem line %r' % problem_line(state))
    expect(state.text(LABEL6) == '', 'status line %r' % state.text(LABEL6))
    expect([state.check(RADIO[n]) for n in RADIO] == [1, 0, 0, 0, 0, 0], 'radio marks')
    expect(state.check(CHECKBOX1) == 0, 'check box ticked at start')
    expect(state.selection(LISTBOX1) == 0, 'list selection %d' % state.selection(LISTBOX1))
    texts = {c.id: c.text for c in PROGRAM.controls.values()
             if c.cls in ('TButton', 'TRadioButton', 'TCheckBox')}
    for control, text in texts.items():
        expect(state.text(control) == text, 'control %d shows %r' % (control, state.text(control)))


def mouse_drill(session):
    """Radio switch, single steps, list clicks, a timed run at 1 s, shuffle, then おわる."""
    state, _ = session.start()
    initial_screen(session, state)

    session.click(state, *RADIO4_AT)
    state = session.wait_for('ひきざん１けたをひく checked', lambda s: s.check(RADIO[4]) == 1)
    expect([state.check(RADIO[n]) for n in RADIO] == [0, 0, 0, 1, 0, 0], 'one radio mark')
    expect(problem_line(state) == 'ー＝', 'after the switch: %r' % problem_line(state))

    session.click(state, *BUTTON3_AT)
    state = session.wait_for('problem 1', lambda s: s.text(LABEL6) == '1/900')
    expect(problem_line(state) == '10ー0＝', 'problem 1: %r' % problem_line(state))
    session.click(state, *BUTTON3_AT)
    state = session.wait_for('answer 1', lambda s: s.text(LABEL5) == '10')
    expect(problem_line(state) == '10ー0＝10', 'answer 1: %r' % problem_line(state))

    session.click(state, *LIST_ITEM5_AT)
    state = session.wait_for('the fifth item', lambda s: s.selection(LISTBOX1) == 4)
    # A click below the items must change nothing. Tab, sent right after it, moves the focus on
    # from the list: once it has, the click has been handled.
    session.clicks_then_key(state, [LIST_EMPTY_AT], 'Tab')
    state = session.wait_for('Tab after a click below the items', lambda s: s.focus == CHECKBOX1)
    expect(state.selection(LISTBOX1) == 4, 'a click below the items moved the selection')
    session.screenshot(state, os.path.join(
        session.work_dir, 'screenshot-windows-%s.png' % session.build.arch))
    session.click(state, *LIST_ITEM1_AT)
    state = session.wait_for('the first item', lambda s: s.selection(LISTBOX1) == 0)
    session.click(state, *LIST_ITEM2_AT)
    state = session.wait_for('the second item', lambda s: s.selection(LISTBOX1) == 1)

    # After single steps a timed run goes on from the cursor: problem k (k >= 2) at
    # (k - 2) × 2T after the press, its answer T later, at the 2 s pace. Readings may skip
    # half-steps on a busy machine, so each one is checked against the time it was taken. The
    # probe reads the labels one after the other, so a reading that spans a tick is torn: the
    # run is read again until a reading shows a whole half-step.
    pace = 2.0
    pressed = time.monotonic()
    session.click(state, *BUTTON1_AT)

    def half_steps_shown(s):
        k = position(s)
        return 2 * (k - 2) + (1 if s.text(LABEL5) else 0) if k >= 2 else -1

    def whole_half_step(s):
        """The line half-step n of the run shows: problem k = n // 2 + 2, 9 + k - (k - 1)."""
        n = half_steps_shown(s)
        k = n // 2 + 2
        return problem_line(s) == '%dー%d＝%s' % (9 + k, k - 1, '10' if n % 2 else '')

    seen = -1
    while seen < 3:
        state = session.wait_for('the timed run going on, each half-step shown whole',
                                 lambda s: half_steps_shown(s) > seen and whole_half_step(s), 60)
        elapsed = time.monotonic() - pressed
        seen = half_steps_shown(state)
        expect(elapsed >= seen * pace - 0.05,
               'half-step %d seen %.2f s after the press' % (seen, elapsed))
        print('timed run: half-step %d seen %.2f s after the press' % (seen, elapsed))

    # A single step during the run stops it. The 5 s pace, picked in the same input stream
    # right before ひとつずつ, restarts the timer as it is handled: the step comes 5 s before
    # the next tick would, however busy the machine.
    before = half_steps_shown(state)
    session.clicks_then_key(state, [LIST_ITEM5_AT, BUTTON3_AT])
    session.wait_for('the 5 s pace and a single step',
                     lambda s: s.selection(LISTBOX1) == 4 and half_steps_shown(s) > before)
    stepped = time.monotonic()
    state = session.read_complete()  # whole: no handler runs any more, unless the timer goes on
    # No tick may follow a single step: nothing to wait for but the interval and a second more,
    # counted from when the step was seen. Tab, sent after that, moves the focus on from
    # ひとつずつ; the reading once it has is one the program gave after the interval.
    time.sleep(max(0.0, stepped + 6 - time.monotonic()))
    session.clicks_then_key(state, [], 'Tab')
    after = session.wait_for('Tab after the interval', lambda s: s.focus == LISTBOX1)
    expect(problem_line(after) == problem_line(state) and after.text(LABEL6) == state.text(LABEL6),
           'the timer went on after a single step')

    session.click(state, *CHECKBOX1_AT)
    state = session.wait_for('the check box ticked', lambda s: s.check(CHECKBOX1) == 1)
    state = session.wait_for('the cleared lines', lambda s: problem_line(s) == 'ー＝')
    expect(state.text(LABEL6) == '', 'status after a rebuild: %r' % state.text(LABEL6))

    # おわる in the middle of a timed run ends the program at once.
    session.click(state, *BUTTON1_AT)
    state = session.wait_for('a timed run on the shuffled set',
                             lambda s: position(s) >= 1 and s.text(LABEL6).endswith('/900'))
    session.click(state, *BUTTON2_AT)
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after おわる' % code)


def keyboard_drill(session):
    """Tab order, Space on a radio button and the check box, list keys, Enter on おわる."""
    state, _ = session.start()
    session.click(state, *EMPTY_CORNER_AT)  # the window becomes active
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
        expect(state.client == tuple(round(n * 1.5) for n in CLIENT),
               'client area at 144 DPI: %r' % (state.client,))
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


def fonts_read(state):
    """Whether a reading has every control's font height (read inside the program, which a busy
    program may answer late)."""
    return state.geometry and all(g[4] < 0 for g in state.geometry.values())


def dpi_change(session):
    """WM_DPICHANGED 96 → 144 → 96, as Windows sends it when the window moves to a monitor of
    another DPI: the client area, every control's place, size and font, and the list's hit
    testing follow; back at 96 everything is as it was at start-up."""
    session.start()
    # The font heights come from inside the program; a busy program may answer late.
    start = session.wait_for('every control\'s font height', fonts_read, probe_args=('geometry',))
    expect(start.client == CLIENT, 'client area %r' % (start.client,))
    expect(len(start.geometry) == len(LAYOUT), 'controls read back: %d' % len(start.geometry))
    for old, new in ((96, 144), (144, 96)):
        factor = new / 96
        code, _ = session.probe('dpi-change', str(old), str(new))
        expect(code == 0, 'WM_DPICHANGED %d -> %d not answered (probe code %d)' % (old, new, code))
        client = (round(CLIENT[0] * factor), round(CLIENT[1] * factor))
        state = session.wait_for('the client area at %d DPI' % new, lambda s: s.client == client
                                 and fonts_read(s), probe_args=('geometry',))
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
    session.wait_for('a timed run', lambda s: position(s) >= 1)
    session.key('alt+space')
    session.wait_for('the system menu open', lambda s: s.in_menu)
    state = session.wait_for('problem 2 while the menu is open',
                             lambda s: position(s) >= 2)
    expect(state.in_menu, 'the menu closed by itself')
    session.key('Escape', 'Escape')
    session.wait_for('the menu closed', lambda s: not s.in_menu)
    session.key('alt+F4')
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after Alt+F4' % code)


def pixels(logical, scale):
    """A logical edge in device pixels: the program rounds each edge to the nearest pixel."""
    return int(logical * scale + 0.5)


def native_rects(session):
    """Each control's native window, (left, top, right, bottom) in pixels of the client area."""
    state = session.read('geometry')
    return {c: (l, t, l + w, t + h) for c, (l, t, w, h, _) in state.geometry.items()}


def check_native_rects(rects, scale):
    """Each native window as automation reads it: x, y and height exactly the layout's, the width
    too except where a text may widen its control, and then never past the control's limit."""
    for control, ((x, y, w, h), limit) in LAYOUT.items():
        left, top, right, bottom = rects[control]
        want = (pixels(x, scale), pixels(y, scale), pixels(x + w, scale), pixels(y + h, scale))
        where = 'control %d at scale %g: %r, layout %r' % (control, scale, rects[control], want)
        expect((left, top, bottom) == (want[0], want[1], want[3]), where)
        if limit is None:
            expect(right == want[2], where)
        else:
            expect(want[2] <= right <= pixels(limit, scale), where)


def corners(rects, control):
    """The first and last device pixel at each corner of a control's native window."""
    left, top, right, bottom = rects[control]
    return [(left, top), (right - 1, top), (left, bottom - 1), (right - 1, bottom - 1)]


def drill_text(state):
    return problem_line(state) + state.text(LABEL6)


def geometry_at_96_dpi(session):
    """Native rectangles; clicks inside a radio button and the check box far right of their
    texts; Left and Right on the list."""
    state, _ = session.start()
    check_native_rects(native_rects(session), 1.0)
    session.click(state, *right_end('RadioButton5'))  # in 九九, right of its short text
    state = session.wait_for('九九 checked', lambda s: s.check(RADIO[5]) == 1)
    session.click(state, *right_end('CheckBox1'))  # in the check box, right of its text
    state = session.wait_for('the check box ticked', lambda s: s.check(CHECKBOX1) == 1)
    session.click(state, *LIST_ITEM1_AT)
    session.wait_for('the focus on the list', lambda s: s.focus == LISTBOX1)
    # On the one-column list Left moves like Up and Right like Down.
    for key, item in (('Right', 1), ('Right', 2), ('Left', 1), ('Left', 0)):
        session.key(key)
        session.wait_for('item %d after %s' % (item, key), lambda s, i=item: s.selection(LISTBOX1) == i)
    session.key('alt+F4')
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after Alt+F4' % code)


def corner_clicks_at_144_dpi(session):
    """At 1.5 pixels a unit: a click on the first or last device pixel at each corner of a
    control acts on it, one pixel outside does nothing, and each list item takes clicks from its
    first to its last device row."""
    scale = 1.5
    session.set_dpi(144)
    try:
        state, _ = session.start()
        rects = native_rects(session)
        check_native_rects(rects, scale)
        # Each corner of each radio button checks it (RadioButton1, checked at first, comes last).
        order = [RADIO[n] for n in (2, 3, 4, 5, 6, 1)]
        for corner in range(4):
            for control in order:
                x, y = corners(rects, control)[corner]
                session.click_pixel(state, x, y)
                state = session.wait_for('radio %d by a click at %d,%d' % (control, x, y),
                                         lambda s, c=control: s.check(c) == 1)
        # Each corner of the check box toggles it.
        for n, (x, y) in enumerate(corners(rects, CHECKBOX1)):
            session.click_pixel(state, x, y)
            state = session.wait_for('the check box toggled by a click at %d,%d' % (x, y),
                                     lambda s, n=n: s.check(CHECKBOX1) == 1 - n % 2)
        # Each corner of ひとつずつ takes a step; each corner of the list takes the focus back.
        for (bx, by), (lx, ly) in zip(corners(rects, BUTTON3), corners(rects, LISTBOX1)):
            before = drill_text(state)
            session.click_pixel(state, bx, by)
            state = session.wait_for('a step by a click at %d,%d' % (bx, by),
                                     lambda s: drill_text(s) != before and s.focus == BUTTON3)
            session.click_pixel(state, lx, ly)
            state = session.wait_for('the list focused by a click at %d,%d' % (lx, ly),
                                     lambda s: s.focus == LISTBOX1)
        # Every item from its first to its last device row, each click a change of selection.
        x = (rects[LISTBOX1][0] + rects[LISTBOX1][2]) // 2
        for last_row in (0, 1):
            for item in (1, 2, 3, 4, 0):
                top, height = PROGRAM['ListBox1'].item_rects[item][1::2]
                row = pixels(top + height * last_row, scale) - last_row
                session.click_pixel(state, x, row)
                state = session.wait_for('item %d by device row %d' % (item, row),
                                         lambda s, i=item: s.selection(LISTBOX1) == i)
        # One pixel outside each corner of every control, diagonally: nothing lies there, and
        # nothing changes. Tab, sent right after the clicks, moves the focus on from the list:
        # once it has, every click has been handled.
        before = session.read_complete()
        outside = []
        for control in order + [CHECKBOX1, BUTTON1, BUTTON2, BUTTON3, LISTBOX1]:
            left, top, right, bottom = rects[control]
            outside += [(left - 1, top - 1), (right, top - 1), (left - 1, bottom), (right, bottom)]
        session.clicks_then_key(state, outside, 'Tab')
        after = session.wait_for('Tab after the clicks outside', lambda s: s.focus != LISTBOX1)
        expect(after.controls == before.controls and before.focus == LISTBOX1
               and after.focus == CHECKBOX1, 'a click outside every control changed something')
        # おわる's last device pixel closes the program.
        session.click_pixel(state, *corners(rects, BUTTON2)[3])
        code = session.wait_exit()
        expect(code == 0, 'exit code %d after おわる' % code)
    finally:
        session.set_dpi(96)


# The system's text colours while text_colours runs: colours no text of the window may take, as
# the program colours them all itself (the Windows styles' black, CheckBox1's own blue-violet).
CHANGED_TEXT_COLOURS = {'ButtonText': (0, 102, 255), 'WindowText': (0, 160, 0)}
STYLE_BLACK = (0, 0, 0)
VIOLET = (0x8A, 0x2B, 0xE2)
# Each kind of control, the colour its text must show, and where its text begins, in units
# from its left edge (after the mark of a radio button or check box: the styles' text_indent).
TEXT_COLOURS = [('Label4', STYLE_BLACK, 0), ('Button1', STYLE_BLACK, 0),
                ('RadioButton1', STYLE_BLACK, 19), ('CheckBox1', VIOLET, 19),
                ('ListBox1', STYLE_BLACK, 0)]
TEXT_INSET = 4  # pixels kept off each edge: frames and marks are not text


def text_colours(session):
    """Every kind of control shows its text in the colour the models give it, and none of it in
    the system's text colours, which a native control that drew its own text would use: Wine's
    radio button takes WindowText, its classic push button ButtonText. (A classic radio mark's
    dot is WindowText, rightly: the mark is the system's, so only the text is read.)"""
    session.set_system_colours(CHANGED_TEXT_COLOURS)
    try:
        failures = []
        for themed in (True, False):
            session.set_visual_styles(themed)
            failures += text_colours_shown(session, 'themed' if themed else 'classic')
        expect(not failures, '; '.join(failures))
    finally:
        session.set_visual_styles(True)
        session.set_system_colours(None)


def text_colours_shown(session, look):
    """What is wrong with the colours of the window's texts in one look, and how it closed."""
    state, _ = session.start()
    session.click(state, *EMPTY_CORNER_AT)  # the window becomes active
    rects = native_rects(session)
    image = session.client_image(state)
    failures = []
    for name, colour, text_from in TEXT_COLOURS:
        left, top, right, bottom = rects[PROGRAM[name].id]
        text = (left + max(text_from, TEXT_INSET), top + TEXT_INSET, right - TEXT_INSET,
                bottom - TEXT_INSET)
        shown = image.count(text, colour)
        if shown == 0:
            failures.append('%s, %s: no pixel of its text in %r' % (look, name, colour))
        for system_name, system_colour in CHANGED_TEXT_COLOURS.items():
            found = image.count(text, system_colour)
            if found:
                failures.append('%s, %s: %d pixels in the system\'s %s %r'
                                % (look, name, found, system_name, system_colour))
        print('%s, %s: %d pixels in %r' % (look, name, shown, colour))
    session.screenshot(state, os.path.join(
        session.work_dir, 'text-colours-%s-%s.png' % (look, session.build.arch)))
    session.key('alt+F4')
    code = session.wait_exit()
    if code != 0:
        failures.append('%s: exit code %d after Alt+F4' % (look, code))
    return failures


def close_box(session):
    state, _ = session.start()
    left, top, right, _ = state.frame
    session.click_desktop(right - 13, top + 12)  # the caption's close button
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after the close box' % code)


def alt_f4(session):
    state, _ = session.start()
    session.click(state, *EMPTY_CORNER_AT)  # the window becomes active
    session.key('alt+F4')
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after Alt+F4' % code)


X_BUTTONS = {'left': '1', 'middle': '2', 'right': '3'}


class WineWindow:
    """The program under Wine as press_rules.run drives it: real presses, read by the probe."""

    def __init__(self, session, state):
        self.session = session
        self.origin = state.client_origin

    def press_then_key(self, control, button, key):
        x, y = PROGRAM.item_point(control, 4) if control == 'ListBox1' else \
            PROGRAM.click_point(control)
        command = ['mousemove', '--window', self.session.desktop_window,
                   str(self.origin[0] + x), str(self.origin[1] + y), 'click', X_BUTTONS[button]]
        if key:
            command += ['key', key]
        self.session._xdotool(*command)

    def key(self, key):
        self.session.key(key, focus=False)

    def read(self):
        state = self.session.read()
        if not state.window or not state.complete:
            return None
        focus = PROGRAM.by_id.get(state.focus)
        return press_rules.Reading(focus.name if focus else None, state.check(RADIO[3]) == 1,
                                   state.check(CHECKBOX1) == 1, state.selection(LISTBOX1),
                                   state.text(LABEL6))

    def wait_exit(self):
        return self.session.wait_exit()


def press_table(session):
    """The press table (tests/support/press_rules.json), as the Linux program runs it: only a
    left press focuses and acts, on every kind of control."""
    state, _ = session.start()
    session.click(state, *EMPTY_CORNER_AT)  # the window becomes active
    session.wait_for('the focus on the first radio button', lambda s: s.focus == RADIO[1])
    press_rules.run(WineWindow(session, state))


def modified_keys_on_a_button(session):
    """Shift+Space, Ctrl+Enter and the like on ひとつずつ take no step; Shift+Tab after them shows
    they have been handled. A bare Space then takes one."""
    state, _ = session.start()
    session.click(state, *EMPTY_CORNER_AT)  # the window becomes active
    session.wait_for('the focus on the first radio button', lambda s: s.focus == RADIO[1])
    session.key(*['Tab'] * 8)
    session.wait_for('the focus on ひとつずつ', lambda s: s.focus == BUTTON3)
    session.key('shift+space', 'ctrl+Return', 'shift+Return', 'ctrl+space', 'shift+Tab')
    state = session.wait_for('the focus on おわる after the modified keys',
                             lambda s: s.focus == BUTTON2)
    expect(state.text(LABEL6) == '', 'a modified key took a step: %r' % state.text(LABEL6))
    session.key('Tab', 'space')
    session.wait_for('the step of the bare Space', lambda s: s.text(LABEL6) == '1/100')
    session.key('shift+Tab')
    session.wait_for('the focus on おわる', lambda s: s.focus == BUTTON2)
    session.key('Return')
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after Enter on おわる' % code)


def rects_after_resize_and_maximise(session):
    """The controls stay where the layout puts them when the window is resized and maximised."""
    state, _ = session.start()
    check_native_rects(native_rects(session), 1.0)
    left, top, right, bottom = state.frame
    session.drag(right - 2, bottom - 2, right + 90, bottom + 70)
    state = session.wait_for('the window resized', lambda s: s.frame != state.frame)
    check_native_rects(native_rects(session), 1.0)
    left, top, right, _ = state.frame
    session.double_click_desktop((max(left, 0) + right) // 2, max(top, 0) + 10)
    state = session.wait_for('the window maximised', lambda s: s.maximised)
    check_native_rects(native_rects(session), 1.0)
    session.click(state, *BUTTON2_AT)
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after おわる' % code)


def close_after_a_client(session):
    """A client of assistive technology reads the window (COM and UI Automation are loaded),
    a step is announced, then おわる: the program ends with exit code 0. (Wine 8 does not fault
    when those libraries go before COM is left, so the order itself is not seen here.)"""
    msaa_probe = probe_file(session, 'msaa_probe.exe')
    expect(os.path.exists(msaa_probe), 'no %s beside the probe' % msaa_probe)
    state, _ = session.start()
    read = subprocess.run([session.build.loader, msaa_probe], env=session.env(),
                          capture_output=True, timeout=120, check=False)
    lines = read.stdout.decode('utf-8', 'replace').splitlines()
    expect(any(line.startswith('window\t') for line in lines),
           'the client read no window (exit code %d)' % read.returncode)
    session.click(state, *BUTTON3_AT)
    state = session.wait_for('a step', lambda s: s.text(LABEL6) == '1/100')
    session.click(state, *BUTTON2_AT)
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after おわる, once a client had connected' % code)


SCENARIOS = (mouse_drill, keyboard_drill, alt_f4, close_box, timer_in_modal_loop, high_dpi,
             dpi_change, geometry_at_96_dpi, corner_clicks_at_144_dpi, text_colours, press_table,
             modified_keys_on_a_button, rects_after_resize_and_maximise, close_after_a_client)
# What the 64-bit twin runs where the 32-bit file runs too: the same sources built 64-bit,
# driven and rescaled once.
TWIN_SCENARIOS = (mouse_drill, dpi_change)


if __name__ == '__main__':
    wine_scenario.main(SCENARIOS, TWIN_SCENARIOS)
