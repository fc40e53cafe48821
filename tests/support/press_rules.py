"""One table of what a mouse press does (press_rules.json), run against a real window.

Each program's runner gives an adapter:
    adapter.press_then_key(control, button, key)  a press and release of `button` ('left',
        'right', 'middle') at a point inside `control` (for the list: its fifth item), then, in
        the same input stream, the X key `key` unless it is None
    adapter.key(key)                              one X key
    adapter.read()                                a Reading, or None while none can be taken
    adapter.wait_exit()                           the program's exit code
A press that must change nothing is followed by a key whose effect is awaited: the program
handles its input in order, so once that effect shows, the press has been handled too. The key
acts on the control that had the focus before the press (the list takes Down or Up, the check
box Space), so it also tells that the press did not move the focus.
"""
import dataclasses
import json
import os
import time

from waiting import Failure, note_wait

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'press_rules.json')
WAIT_SECONDS = 60
ROWS = json.load(open(TABLE, encoding='utf-8'))['rows']


@dataclasses.dataclass
class Reading:
    focus: str          # the focused control's name, None for none
    radio3: bool        # RadioButton3 checked
    ticked: bool        # CheckBox1 ticked
    selection: int      # ListBox1's selected item
    status: str         # the status line


def wait_for(adapter, what, condition):
    started = time.monotonic()
    reading = None
    while time.monotonic() < started + WAIT_SECONDS:
        reading = adapter.read()
        if reading is not None and condition(reading):
            note_wait(what, time.monotonic() - started, WAIT_SECONDS)
            return reading
        time.sleep(0.1)
    raise Failure('%s: never came (last seen %r)' % (what, reading))


def acted(control, before, after):
    """Whether `control` acted between two readings: checked, ticked, stepped, selected."""
    return {'RadioButton3': after.radio3 and not before.radio3,
            'CheckBox1': after.ticked != before.ticked,
            'Button3': after.status != before.status,
            'ListBox1': after.selection == 4 and before.selection != 4}[control]


def ignored_press(adapter, row, before):
    """A press that must neither focus nor act, then the key that shows it was handled."""
    control = row['control']
    if control == 'ListBox1':
        # The check box holds the focus; Space ticks or unticks it.
        expected = dict(focus='CheckBox1', ticked=not before.ticked)
        key = 'space'
    else:
        # The list holds the focus; its selection moves between the first two items.
        selection = 1 - before.selection
        expected = dict(focus='ListBox1', selection=selection)
        key = 'Down' if selection == 1 else 'Up'
    adapter.press_then_key(control, row['button'], key)
    after = wait_for(adapter, 'the key after a %s press on %s' % (row['button'], control),
                     lambda r: all(getattr(r, k) == v for k, v in expected.items()))
    if after.focus != before.focus:
        raise Failure('a %s press on %s moved the focus to %s'
                      % (row['button'], control, after.focus))
    unchanged = dataclasses.replace(after, **{k: getattr(before, k) for k in expected})
    if unchanged != before:
        raise Failure('a %s press on %s acted: %r, then %r'
                      % (row['button'], control, before, after))
    return after


def focus_on(adapter, name):
    """Moves the focus to `name` with Tab (Shift+Tab from the check box back to the list)."""
    for _ in range(12):
        reading = wait_for(adapter, 'a focus', lambda r: r.focus is not None)
        if reading.focus == name:
            return reading
        adapter.key('shift+Tab' if (reading.focus, name) == ('CheckBox1', 'ListBox1') else 'Tab')
        wait_for(adapter, 'the focus to move from %s' % reading.focus,
                 lambda r, f=reading.focus: r.focus not in (None, f))
    raise Failure('Tab never brought the focus to %s' % name)


def run(adapter, log=print):
    """Runs every row; the last one ends the program, with exit code 0."""
    reading = wait_for(adapter, 'the first focus', lambda r: r.focus is not None)
    for row in ROWS:
        control, button = row['control'], row['button']
        focus_before = 'CheckBox1' if control == 'ListBox1' else 'ListBox1'
        if row['focuses'] or row['acts']:
            if control == 'Button2':
                adapter.press_then_key(control, button, None)
                code = adapter.wait_exit()
                if code != 0:
                    raise Failure('exit code %d after a %s press on おわる' % (code, button))
                log('ok %s %s: focuses and acts (the program ended with code 0)'
                    % (button, control))
                continue
            before = wait_for(adapter, 'a reading', lambda r: True)
            adapter.press_then_key(control, button, None)
            reading = wait_for(adapter, 'a %s press on %s to focus and act' % (button, control),
                               lambda r, b=before: r.focus == control and acted(control, b, r))
            log('ok %s %s: focuses and acts' % (button, control))
            continue
        reading = focus_on(adapter, focus_before)
        reading = ignored_press(adapter, row, reading)
        log('ok %s %s: neither focuses nor acts' % (button, control))
    return reading
