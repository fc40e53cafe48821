#!/usr/bin/python3
"""The checks a random-input run makes between bursts pass every state the drill can be in and
report every state it cannot, one case per row; a run's seed is fixed unless asked; and a run
draws a set number of actions, the same ones for the same seed, with time only as its guard."""
import os
import sys
from unittest import mock

import random_input
from random_input import (ACTIONS_ENV, ALL_DONE, BURST, DEFAULT_SEED, SEED_ENV, Control, Driver,
                          RandomRun, Reading, drill_faults, random_seed)
from waiting import Failure

RADIO = [[n == k for n in range(6)] for k in range(6)]  # RADIO[k]: only button k + 1 checked

GOOD = [
    ('right after start-up or a rebuild', RADIO[0], 0, ''),
    ('the first problem', RADIO[0], 0, '1/100'),
    ('the last problem of 九九のはんたい', RADIO[5], 4, '90/90'),
    ('the end of the set', RADIO[0], 2, '100/100' + ALL_DONE),
    ('the end of a 900-problem set', RADIO[3], 1, '900/900' + ALL_DONE),
]

BAD = [
    ('no radio button checked', [False] * 6, 0, '', 'radio'),
    ('two radio buttons checked', [True, True] + [False] * 4, 0, '', 'radio'),
    ('no list selection', RADIO[0], -1, '', 'list'),
    ('no list selection read', RADIO[0], None, '', 'list'),
    ('a sixth list item', RADIO[0], 5, '', 'list'),
    ('position 0', RADIO[0], 0, '0/100', 'out of the set'),
    ('position past the end', RADIO[0], 0, '101/100', 'out of the set'),
    ('the count of another set', RADIO[0], 0, '5/900', 'whose set has 100'),
    ('the end text before the end', RADIO[0], 0, '50/100' + ALL_DONE, 'before the last'),
    ('the end text twice', RADIO[0], 0, '100/100' + ALL_DONE * 2, 'status line'),
    ('a placeholder text', RADIO[0], 0, 'Label6', 'status line'),
    ('a trailing space', RADIO[0], 0, '1/100 ', 'status line'),
]


class FakeWindow:
    """A window that answers at once and records the input it gets; every move changes its
    frame, so no wait for the window manager is left to run out."""

    screen = (800, 600)

    def __init__(self):
        self.inputs = []
        self.moves = 0
        self.maximised = False

    def read(self):
        frame = (10, 10, 400 + self.moves, 560)
        controls = [Control((20, 40, 120, 60), True, False), Control((20, 80, 200, 100), True, False),
                    Control((220, 300, 300, 330), True, True)]
        return Reading(frame, (14, 40, 396, 556), controls, self.maximised, [])

    def click(self, x, y):
        self.inputs.append('click %d,%d' % (x, y))

    def key(self, key):
        self.inputs.append('key ' + key)

    def resize(self, rng, _reading):
        self.moves += 1
        size = rng.randrange(100, 400)
        self.inputs.append('resize %d' % size)
        return 'resize to %d' % size

    def toggle_maximised(self, _rng, _reading):
        self.moves += 1
        self.maximised = not self.maximised
        self.inputs.append('maximise' if self.maximised else 'restore')
        return self.inputs[-1]

    def restore_size(self, _reading):
        self.moves += 1
        self.inputs.append('restore size')
        return 'restore size'

    def running(self):
        return True, None

    def wait_exit(self):
        return 0


def fake_run(seed, actions, guard_seconds_per_action=1000):
    """The input a run of `actions` sends to a fake window from `seed`, and the run."""
    with mock.patch.dict(os.environ, {SEED_ENV: str(seed), ACTIONS_ENV: str(actions)}):
        run = RandomRun(default_actions=50, guard_seconds_per_action=guard_seconds_per_action)
    window = FakeWindow()
    Driver(window, run).drive()
    return window.inputs, run


def replay_failures():
    failures = []
    first, run = fake_run(7, 25)
    again, _ = fake_run(7, 25)
    other, _ = fake_run(8, 25)
    if run.drawn != 3 * BURST or run.planned != 3 * BURST:
        failures.append('25 actions asked: %d drawn, %d planned, not %d (whole bursts)'
                        % (run.drawn, run.planned, 3 * BURST))
    if first != again:
        failures.append('seed 7 did not replay: %r then %r' % (first[:5], again[:5]))
    if first == other:
        failures.append('seeds 7 and 8 sent the same input')
    if not first or first[-1] != 'click 260,315':
        failures.append('the run did not end with a click on the end button: %r' % first[-1:])
    with mock.patch.dict(os.environ, {ACTIONS_ENV: ''}):
        if RandomRun(default_actions=41, guard_seconds_per_action=1).planned != 50:
            failures.append('41 actions by default are not rounded up to 50')
    # The guard: a run whose clock jumps past it fails, naming how far it came and its seed.
    clock = iter(range(0, 10**6, 100))
    with mock.patch.object(random_input.time, 'monotonic', lambda: next(clock)):
        try:
            fake_run(7, 25, guard_seconds_per_action=1)
            failures.append('a run past its guard passed')
        except Failure as failure:
            if 'past the guard' not in str(failure) or 'seed 7' not in str(failure):
                failures.append('the guard failed saying %r' % str(failure).splitlines()[:2])
    return failures


def main():
    failures = replay_failures()
    for name, radios, selection, status in GOOD:
        faults = drill_faults(radios, selection, status)
        if faults:
            failures.append('%s: reported %r' % (name, faults))
    for name, radios, selection, status, expected in BAD:
        faults = drill_faults(radios, selection, status)
        if not any(expected in fault for fault in faults):
            failures.append('%s: expected a fault about %r, got %r' % (name, expected, faults))
    seeds = []
    for value in ('', '1906156430', 'random', 'random'):
        with mock.patch.dict(os.environ, {SEED_ENV: value}):
            seeds.append(random_seed())
    if seeds[:2] != [DEFAULT_SEED, 1906156430] or seeds[2] == seeds[3]:
        failures.append('seeds for "", a number, "random" twice: %r' % seeds)
    for failure in failures:
        print('FAIL', failure)
    cases = len(GOOD) + len(BAD) + 1 + 6
    print('%d of %d cases right' % (cases - len(failures), cases))
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
