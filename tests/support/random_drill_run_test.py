#!/usr/bin/python3
"""The checks a random-input run makes between bursts pass every state the drill can be in and
report every state it cannot, one case per row; and a run's seed is fixed unless asked."""
import os
import sys
from unittest import mock

from random_input import ALL_DONE, DEFAULT_SEED, SEED_ENV, drill_faults, random_seed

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


def main():
    failures = []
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
    cases = len(GOOD) + len(BAD) + 1
    print('%d of %d cases right' % (cases - len(failures), cases))
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
