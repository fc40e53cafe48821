#!/usr/bin/python3
"""Random input for the Windows program under Wine, through its real input paths only.

Usage: random_input_wine.py win32|win64 <tallyfox2.exe> <probe.exe> <work dir>
For about a minute (TALLYFOX_RANDOM_SECONDS) the program takes bursts of random clicks inside
and outside its controls and outside its window, random keys (Tab, Space, Enter, arrows, Home,
End, Page Up/Down), frame drags that resize it, and double clicks on its caption that maximise
and restore it; never Alt+F4, and never a click or key on おわる. Between bursts the probe
checks that the program answers, one radio button is checked, the list has one selection and
the status line reads k/N or ends in the end-of-set text. At the end おわる must give exit
code 0. The seed is printed; TALLYFOX_RANDOM_SEED replays a run.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))

from random_drill_run import RandomRun, drill_faults  # noqa: E402
from run_under_wine import BUTTON2, LABEL6, LISTBOX1, RADIO  # noqa: E402
from wine_build import SKIP_CODE, WineBuild, wine_plan  # noqa: E402
from wine_session import DESKTOP, Failure, WineSession  # noqa: E402

KEYS = ['Tab', 'shift+Tab', 'space', 'Return', 'Up', 'Down', 'Left', 'Right', 'Home', 'End',
        'Prior', 'Next']
ACTIVATING_KEYS = {'space', 'Return'}
DESKTOP_SIZE = tuple(int(n) for n in DESKTOP.split('x'))
BURST = 10


def inside(rect, x, y, margin=0):
    left, top, right, bottom = rect
    return left - margin <= x < right + margin and top - margin <= y < bottom + margin


class Driver:
    """Sends one random action at a time, from the latest reading of the window."""

    def __init__(self, session, run):
        self.session = session
        self.run = run
        self.state = None

    def refresh(self):
        self.state = self.session.read('geometry')
        if not self.state.window:
            raise Failure(self.run.report('the window is gone'))

    def control_rect(self, control):
        """A control's rectangle on the screen."""
        left, top, width, height, _ = self.state.geometry[control]
        ox, oy = self.state.client_origin
        return ox + left, oy + top, ox + left + width, oy + top + height

    def random_action(self):
        rng = self.run.rng
        kind = rng.choices(['control', 'client', 'outside', 'key', 'resize', 'maximise'],
                           weights=[8, 4, 1, 8, 1, 1])[0]
        if kind == 'control':
            control = rng.choice([c for c in self.state.geometry if c != BUTTON2])
            left, top, right, bottom = self.control_rect(control)
            self.click(rng.randrange(left, max(right, left + 1)),
                       rng.randrange(top, max(bottom, top + 1)), 'in control %d' % control)
        elif kind == 'client':
            ox, oy = self.state.client_origin
            width, height = self.state.client
            self.click(ox + rng.randrange(max(width, 1)), oy + rng.randrange(max(height, 1)),
                       'in the client area')
        elif kind == 'outside':
            for _ in range(20):
                x, y = rng.randrange(DESKTOP_SIZE[0]), rng.randrange(DESKTOP_SIZE[1])
                if not inside(self.state.frame, x, y, margin=8):
                    self.click(x, y, 'outside the window')
                    break
        elif kind == 'key':
            key = rng.choice(KEYS)
            # Space or Enter on a focused おわる would end the run.
            if key in ACTIVATING_KEYS and self.session.read().focus == BUTTON2:
                key = 'Tab'
            self.run.note('key %s' % key)
            self.session.key(key, focus=False)
        elif kind == 'resize' and not self.state.maximised:
            left, top, right, bottom = self.state.frame
            width = rng.randrange(150, DESKTOP_SIZE[0] - max(left, 0))
            height = rng.randrange(150, DESKTOP_SIZE[1] - max(top, 0))
            self.run.note('drag the frame corner to %dx%d' % (width, height))
            self.session.drag(right - 2, bottom - 2, max(left, 0) + width, max(top, 0) + height)
        elif kind == 'maximise':
            left, top, right, _ = self.state.frame
            # The caption's middle: away from the system menu's icon (a double click there
            # closes the window) and from the caption buttons.
            x = rng.randrange(max(left, 0) + 60, max(right - 100, left + 61))
            self.run.note('double click on the caption at %d' % x)
            self.session.double_click_desktop(x, max(top, 0) + 10)
        # A new reading after anything that may move the window or its controls.
        if kind in ('resize', 'maximise'):
            time.sleep(0.3)
            self.refresh()

    def click(self, x, y, where):
        if inside(self.control_rect(BUTTON2), x, y, margin=1):
            return  # おわる ends the program; it is pressed once, at the end
        self.run.note('click at %d,%d %s' % (x, y, where))
        self.session.click_desktop(x, y)


def check(session, run, driver):
    """The checks between bursts; a reading that fails is taken once more after a second, so
    that a reading made while the program was still handling the burst is not taken for a
    fault."""
    if session.program.poll() is not None:
        raise Failure(run.report('the program ended (code %s)' % session.program.returncode))
    code, _ = session.probe('ping')
    if code != 0:
        raise Failure(run.report('the program does not answer (probe code %d)' % code))
    faults = []
    for attempt in range(2):
        driver.refresh()
        state = driver.state
        faults = drill_faults([state.check(RADIO[n]) == 1 for n in range(1, 7)],
                              state.selection(LISTBOX1), state.text(LABEL6))
        if not faults:
            break
        time.sleep(1.0)
    run.checks += 1
    if faults:
        raise Failure(run.report('; '.join(faults)))


def random_input(session, run):
    session.start()
    driver = Driver(session, run)
    driver.refresh()
    session.key(focus=True)  # the Wine desktop takes the keys from now on
    while run.going_on():
        for _ in range(BURST):
            driver.random_action()
        time.sleep(0.2)
        check(session, run, driver)
    # おわる may lie outside a window made small: give the window its size back first.
    if driver.state.maximised:
        run.note('double click on the caption')
        session.double_click_desktop(driver.state.frame[0] + 200, 10)
        time.sleep(0.3)
        driver.refresh()
    left, top, right, bottom = driver.state.frame
    run.note('drag the frame corner to 420x600')
    session.drag(right - 2, bottom - 2, max(left, 0) + 420, max(top, 0) + 600)
    time.sleep(0.3)
    driver.refresh()
    left, top, right, bottom = driver.control_rect(BUTTON2)
    run.note('click on おわる')
    session.click_desktop((left + right) // 2, (top + bottom) // 2)
    code = session.wait_exit()
    if code != 0:
        raise Failure(run.report('exit code %d after おわる' % code))


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    arch, exe, probe, work = sys.argv[1:5]
    build = WineBuild(arch, exe, probe)
    plan = wine_plan(build, [random_input], [])
    print(plan.note)
    if not plan.scenarios:
        sys.exit(SKIP_CODE)
    run = RandomRun()
    with WineSession(work, build) as session:
        try:
            random_input(session, run)
        except Failure as failure:
            print('FAILED random_input:', failure)
            sys.exit(1)
    print('ok random_input:', run.summary())


if __name__ == '__main__':
    main()
