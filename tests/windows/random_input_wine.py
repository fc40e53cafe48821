#!/usr/bin/python3
"""Random input for the Windows program under Wine, through its real input paths only.

Usage: random_input_wine.py win32|win64 <tallyfox2.exe> <probe.exe> <work dir>
(tests/windows/wine_scenario.py)
tests/support/random_input.py drives the run (the seed, the actions, the checks between
bursts); this is its window adapter: the probe reads the window, xdotool sends real X input to
the Wine desktop, frame drags resize the window and double clicks on its caption maximise and
restore it.
"""
import waiting
import wine_scenario
from random_input import Control, Driver, RandomRun, Reading, drill_faults
from run_under_wine import BUTTON2, LABEL6, LISTBOX1, RADIO
from wine_session import DESKTOP, PROGRAM

LABELS = {c.id for c in PROGRAM.of_class('TLabel')}
DESKTOP_SIZE = tuple(int(n) for n in DESKTOP.split('x'))
PING_SECONDS = 60  # the program answering a message at all (it answers within 0.1 s at load 4)


class WineWindow:
    screen = DESKTOP_SIZE

    def __init__(self, session):
        self.session = session

    def read(self):
        """A complete reading of the window, or None (no window, or a control did not answer)."""
        state = self.session.read('geometry')
        if not state.window or not state.complete or not state.geometry:
            return None
        ox, oy = state.client_origin
        controls = [Control((ox + left, oy + top, ox + left + width, oy + top + height),
                            focusable=c not in LABELS, is_end=c == BUTTON2)
                    for c, (left, top, width, height, _) in state.geometry.items()]
        width, height = state.client
        faults = drill_faults([state.check(RADIO[n]) == 1 for n in RADIO],
                              state.selection(LISTBOX1), state.text(LABEL6))
        return Reading(frame=tuple(state.frame), client=(ox, oy, ox + width, oy + height),
                       controls=controls, maximised=state.maximised, faults=faults)

    def click(self, x, y):
        self.session.click_desktop(x, y)

    def key(self, key):
        self.session.key(key, focus=False)

    def resize(self, rng, reading):
        left, top, right, bottom = reading.frame
        width = rng.randrange(150, DESKTOP_SIZE[0] - max(left, 0))
        height = rng.randrange(150, DESKTOP_SIZE[1] - max(top, 0))
        self.session.drag(right - 2, bottom - 2, max(left, 0) + width, max(top, 0) + height)
        return 'drag the frame corner to %dx%d' % (width, height)

    def restore_size(self, reading):
        left, top, right, bottom = reading.frame
        self.session.drag(right - 2, bottom - 2, max(left, 0) + 420, max(top, 0) + 600)
        return 'drag the frame corner to 420x600'

    def toggle_maximised(self, rng, reading):
        left, top, right, _ = reading.frame
        # The caption's middle: away from the system menu's icon (a double click there closes
        # the window) and from the caption buttons.
        x = rng.randrange(max(left, 0) + 60, max(right - 100, left + 61))
        self.session.double_click_desktop(x, max(top, 0) + 10)
        return 'double click on the caption at %d' % x

    def running(self):
        program = self.session.program
        if program.poll() is not None:
            return False, program.returncode
        # A busy machine may keep the answer longer than the probe's 2 s: ask again.
        waiting.wait_until('the program to answer a message',
                           lambda: self.session.probe('ping')[0] == 0, PING_SECONDS, 0.5)
        return True, None

    def wait_exit(self):
        return self.session.wait_exit()


def random_input(session):
    # 130 actions take about a minute under Wine on an idle machine and 227 s at a load of 25;
    # the guard is 1300 s.
    run = RandomRun(default_actions=130, guard_seconds_per_action=10)
    session.start()
    session.key(focus=True)  # the Wine desktop takes the keys from now on
    Driver(WineWindow(session), run).drive()
    print('random input:', run.summary())


if __name__ == '__main__':
    wine_scenario.main([random_input])
