"""Random input for the real program, the same on Windows (under Wine) and Linux: bursts of
clicks inside and outside its controls and outside its window, keys, resizes and
maximise/restore, through the real input paths only; never Alt+F4, never a click or key on
おわる; between bursts, checks of the window; at the end おわる, which must give exit code 0.

A window adapter (tests/windows/random_input_wine.py: the probe; tests/qt/random_input_xvfb.py:
AT-SPI) reads the window and sends input; this module decides what to do and checks.

Seeds: a fixed one unless TALLYFOX_RANDOM_SEED says otherwise (a number replays a run,
'random' draws a fresh one); every run prints its seed. A run draws a set number of actions
(TALLYFOX_RANDOM_ACTIONS, rounded up to whole bursts), however fast the machine, so that a seed
takes the same path everywhere; time is only a guard, far above what the actions take, and a run
past it fails with the seed and its last actions.
"""
import collections
import dataclasses
import math
import os
import random
import re
import time

import program_map
from waiting import Failure, wait_until

DEFAULT_SEED = 20240613
SEED_ENV = 'TALLYFOX_RANDOM_SEED'
ACTIONS_ENV = 'TALLYFOX_RANDOM_ACTIONS'
_PROGRAM = program_map.load()
# The sizes of the radio buttons' sets, in their order, and the pace list's length.
SET_SIZES = _PROGRAM.set_sizes
LIST_ITEMS = len(_PROGRAM['ListBox1'].items)
ALL_DONE = ' ぜんぶおしまいです'
_STATUS = re.compile(r'(\d+)/(\d+)(%s)?' % re.escape(ALL_DONE))

KEYS = ['Tab', 'shift+Tab', 'space', 'Return', 'Up', 'Down', 'Left', 'Right', 'Home', 'End',
        'Prior', 'Next']
ACTIVATING_KEYS = {'space', 'Return'}
BURST = 10
# Limits, each far above what it takes on a loaded machine (docs/testing.md):
MOVE_SECONDS = 15    # the window manager carrying out a resize or maximise (1.8 s at load 20)
SETTLE_SECONDS = 15  # a reading without faults once a burst is handled (1.0 s at load 25)
ANSWER_SECONDS = 60  # the program answering a reading at all (AT-SPI reads over 5 s seen at load 4)


def random_seed():
    """The seed of this run: TALLYFOX_RANDOM_SEED, a fresh one for 'random', else the fixed
    one CI uses, so that every run of the test command takes the same path."""
    value = os.environ.get(SEED_ENV, '').strip()
    if value == 'random':
        return int.from_bytes(os.urandom(4), 'little')
    return int(value) if value else DEFAULT_SEED


class RandomRun:
    """The seed, how many actions to draw, and the guard: `guard_seconds_per_action` times the
    actions, a wide margin over what one takes on a loaded machine."""

    def __init__(self, default_actions, guard_seconds_per_action):
        self.seed = random_seed()
        wanted = int(os.environ.get(ACTIONS_ENV) or default_actions)
        self.bursts = max(1, math.ceil(wanted / BURST))
        self.planned = self.bursts * BURST
        self.guard_seconds = guard_seconds_per_action * self.planned
        self.rng = random.Random(self.seed)
        self.actions = collections.deque(maxlen=40)
        self.drawn = 0         # actions drawn from the seed
        self.action_count = 0  # input sent (a drawn action may send none, or a click and a key)
        self.checks = 0
        self.started = time.monotonic()
        print('random input: %d actions, seed %d (replay: %s=%d; %s=random for a fresh one; '
              '%s=N for N actions), at most %.0f s'
              % (self.planned, self.seed, SEED_ENV, self.seed, SEED_ENV, ACTIONS_ENV,
                 self.guard_seconds), flush=True)

    def guard(self):
        """Fails once the run has taken longer than its guard: stuck, or far too slow."""
        elapsed = time.monotonic() - self.started
        if elapsed > self.guard_seconds:
            raise Failure(self.report('%d of %d actions drawn after %.0f s, past the guard of '
                                      '%.0f s' % (self.drawn, self.planned, elapsed,
                                                  self.guard_seconds)))

    def note(self, action):
        self.action_count += 1
        self.actions.append('%4d %6.1f s  %s' % (self.action_count,
                                                 time.monotonic() - self.started, action))

    def report(self, message):
        """The failure, the seed to replay it and what led to it."""
        return '\n'.join(['%s' % message, 'seed %d (replay: %s=%d)'
                          % (self.seed, SEED_ENV, self.seed), 'the last actions:', *self.actions])

    def summary(self):
        return '%d actions drawn, %d inputs sent, %d checks in %.0f s, seed %d' % (
            self.drawn, self.action_count, self.checks, time.monotonic() - self.started,
            self.seed)


def drill_faults(radio_checks, list_selection, status):
    """What is wrong with a reading of the window: an empty list if nothing.

    radio_checks: the radio buttons' check marks (true or false); list_selection: the index
    of the pace list's selected item (None or -1 for none); status: the status line's text.
    """
    faults = []
    checked = [n for n, on in enumerate(radio_checks) if on]
    if len(checked) != 1:
        faults.append('%d radio buttons checked (%r)' % (len(checked), list(radio_checks)))
    if list_selection is None or not 0 <= list_selection < LIST_ITEMS:
        faults.append('list selection %r' % (list_selection,))
    if status:  # empty until the first step after a (re)build
        match = _STATUS.fullmatch(status)
        if not match:
            faults.append('status line %r' % status)
        else:
            k, n, done = int(match.group(1)), int(match.group(2)), match.group(3)
            if not 1 <= k <= n:
                faults.append('status line %r: position out of the set' % status)
            if len(checked) == 1 and n != SET_SIZES[checked[0]]:
                faults.append('status line %r for radio button %d, whose set has %d problems'
                              % (status, checked[0] + 1, SET_SIZES[checked[0]]))
            if done and k != n:
                faults.append('status line %r: the end before the last problem' % status)
    return faults


@dataclasses.dataclass
class Control:
    rect: tuple        # (left, top, right, bottom) on the screen
    focusable: bool    # takes the focus when clicked
    is_end: bool       # おわる


@dataclasses.dataclass
class Reading:
    """The window as an adapter read it; rectangles (left, top, right, bottom) on the screen."""
    frame: tuple       # the window with its frame and title bar
    client: tuple      # the client area
    controls: list     # Control
    maximised: bool
    faults: list       # what is wrong with the drill's state (drill_faults and the adapter's)

    @property
    def end_button(self):
        return next(c.rect for c in self.controls if c.is_end)


def inside(rect, x, y, margin=0):
    left, top, right, bottom = rect
    return left - margin <= x < right + margin and top - margin <= y < bottom + margin


def clipped(rect, bounds):
    return (max(rect[0], bounds[0]), max(rect[1], bounds[1]), min(rect[2], bounds[2]),
            min(rect[3], bounds[3]))


class Driver:
    """Sends one random action at a time, from the latest reading of the window."""

    def __init__(self, window, run):
        self.window = window
        self.run = run
        self.reading = None

    def refresh(self):
        """A reading of the window; a slow one is no fault, only none within ANSWER_SECONDS."""
        self.reading = wait_until('the program to answer a reading of its window',
                                  self.window.read, ANSWER_SECONDS, interval=0.5)
        return self.reading

    def click(self, x, y, where):
        if inside(self.reading.end_button, x, y, margin=1):
            return  # おわる ends the program; it is pressed once, at the end
        self.run.note('click at %d,%d %s' % (x, y, where))
        self.window.click(x, y)

    def point_in(self, rect):
        rng = self.run.rng
        left, top, right, bottom = rect
        return rng.randrange(left, max(right, left + 1)), rng.randrange(top, max(bottom, top + 1))

    def random_action(self):
        self.run.drawn += 1
        rng = self.run.rng
        r = self.reading
        kind = rng.choices(['control', 'client', 'outside', 'key', 'resize', 'maximise'],
                           weights=[8, 4, 1, 8, 1, 1])[0]
        if kind == 'control':
            control = rng.choice([c for c in r.controls if not c.is_end])
            self.click(*self.point_in(control.rect), 'in a control')
        elif kind == 'client':
            self.click(*self.point_in(r.client), 'in the client area')
        elif kind == 'outside':
            width, height = self.window.screen
            for _ in range(20):
                x, y = rng.randrange(width), rng.randrange(height)
                if not inside(r.frame, x, y, margin=10):
                    self.click(x, y, 'outside the window')
                    break
        elif kind == 'key':
            key = rng.choice(KEYS)
            if key in ACTIVATING_KEYS and not self.focus_away_from_end():
                key = 'Tab'
            self.run.note('key %s' % key)
            self.window.key(key)
        elif kind in ('resize', 'maximise'):
            before = r.frame
            if kind == 'resize':
                if r.maximised:
                    return
                self.run.note(self.window.resize(rng, r))
            else:
                self.run.note(self.window.toggle_maximised(rng, r))
            self.after_move(before)

    def focus_away_from_end(self):
        """Puts the focus on a control other than おわる by a click that comes, in the same
        input stream, before the key: Space or Enter then never reaches おわる, however late
        the program handles what is queued. False if no such control is in sight."""
        visible = []
        for control in self.reading.controls:
            if control.focusable and not control.is_end:
                rect = clipped(control.rect, self.reading.client)
                if rect[0] < rect[2] and rect[1] < rect[3]:
                    visible.append(rect)
        if not visible:
            return False
        x, y = self.point_in(self.run.rng.choice(visible))
        if inside(self.reading.end_button, x, y, margin=1):
            return False
        self.run.note('click at %d,%d to take the focus' % (x, y))
        self.window.click(x, y)
        return True

    def after_move(self, before):
        """After a resize or maximise, the window's new place: waits until the window manager
        has carried it out (the frame changed), so that おわる's rectangle is read afresh
        before it is avoided. A request it ignored leaves the frame as it was."""
        def moved():
            reading = self.window.read()
            return reading if reading and reading.frame != before else None
        try:
            self.reading = wait_until('the window to move or resize', moved, MOVE_SECONDS, 0.3)
        except Failure:
            self.refresh()

    def check(self):
        """The checks between bursts: the program runs and answers, and its drill's state holds.
        A reading taken while the program was still handling the burst may not: a fault is
        one that stays for SETTLE_SECONDS."""
        running, code = self.window.running()
        if not running:
            raise Failure(self.run.report('the program ended (code %s)' % code))

        def settled():
            reading = self.refresh()
            return reading if not reading.faults else None
        try:
            wait_until('a reading without faults', settled, SETTLE_SECONDS, interval=0.5)
        except Failure:
            raise Failure(self.run.report('; '.join(self.reading.faults))) from None
        self.run.checks += 1

    def drive(self):
        self.refresh()
        for _ in range(self.run.bursts):
            for _ in range(BURST):
                self.random_action()
            self.check()
            self.run.guard()
        self.end()

    def end(self):
        # おわる may lie outside a window made small: give the window its size back first.
        if self.reading.maximised:
            before = self.reading.frame
            self.run.note(self.window.toggle_maximised(self.run.rng, self.reading))
            self.after_move(before)
        before = self.reading.frame
        self.run.note(self.window.restore_size(self.reading))
        self.after_move(before)
        left, top, right, bottom = self.refresh().end_button
        self.run.note('click on おわる')
        self.window.click((left + right) // 2, (top + bottom) // 2)
        code = self.window.wait_exit()
        if code != 0:
            raise Failure(self.run.report('exit code %d after おわる' % code))
