"""What a random-input run of the real program shares on Windows and Linux: a seed chosen per
run and printed (set it with TALLYFOX_RANDOM_SEED to replay a run), a bounded time
(TALLYFOX_RANDOM_SECONDS), the last actions for a failure report, and the checks made on the
window between bursts of input."""
import collections
import os
import random
import re
import time

# The problem sets of the six radio buttons, in their order, and their sizes.
SET_SIZES = (100, 900, 100, 900, 100, 90)
ALL_DONE = ' ぜんぶおしまいです'
LIST_ITEMS = 5
_STATUS = re.compile(r'(\d+)/(\d+)(%s)?' % re.escape(ALL_DONE))


class RandomRun:
    def __init__(self, default_seconds=60.0):
        seed = os.environ.get('TALLYFOX_RANDOM_SEED')
        self.seed = int(seed) if seed else int.from_bytes(os.urandom(4), 'little')
        self.seconds = float(os.environ.get('TALLYFOX_RANDOM_SECONDS') or default_seconds)
        self.rng = random.Random(self.seed)
        self.actions = collections.deque(maxlen=40)
        self.action_count = 0
        self.checks = 0
        self.started = time.monotonic()
        print('random input for %.0f s, seed %d (replay: TALLYFOX_RANDOM_SEED=%d)'
              % (self.seconds, self.seed, self.seed), flush=True)

    def going_on(self):
        return time.monotonic() - self.started < self.seconds

    def note(self, action):
        self.action_count += 1
        self.actions.append('%4d %6.1f s  %s' % (self.action_count,
                                                 time.monotonic() - self.started, action))

    def report(self, message):
        """The failure, the seed to replay it and what led to it."""
        return '\n'.join(['%s' % message, 'seed %d (replay: TALLYFOX_RANDOM_SEED=%d)'
                          % (self.seed, self.seed), 'the last actions:', *self.actions])

    def summary(self):
        return '%d actions, %d checks in %.0f s, seed %d' % (
            self.action_count, self.checks, time.monotonic() - self.started, self.seed)


def drill_faults(radio_checks, list_selection, status):
    """What is wrong with a reading of the window: an empty list if nothing.

    radio_checks: the six radio buttons' check marks (true or false); list_selection: the index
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
