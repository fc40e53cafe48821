#!/usr/bin/python3
"""GNOME's high-contrast switch reaches the real Linux program through the real desktop portal.

Usage: portal_contrast_xvfb.py <tallyfox2> <work dir>
The program runs in a private session of tests/support/harness.py (an X server and a session
bus). The bus starts xdg-desktop-portal with its GTK backend when the program first asks it
(D-Bus activation); the backend reads GSettings through dconf, under a configuration directory
of this test's own, and needs the X display: without one the portal answers that it has no
Settings interface. The switch
(org.gnome.desktop.a11y.interface high-contrast) is set with the real gsettings.

Rows: the switch on before the program starts, off before it starts, and turned on then off
while it runs; and a session with no bus at all, where the program keeps its own colours and
writes nothing. Each is read back from the program's pixels: CheckBox1's text is its own
blue-violet with high contrast off (most of its pixels), and the system's text colour (no
violet at all) with it on.
The program also writes what the portal told it (the platform.contrast log category), which
tells the test when the portal's answer is in; the pixels must then agree with it. Every row
ends with a click on おわる, and the program must end with exit code 0.
"""
import os
import re
import shutil
import subprocess
import sys

import harness
import program_map
import waiting
from waiting import Failure

PROGRAM = program_map.load()
CAPTION = PROGRAM.caption
# CheckBox1's text is blue-violet (#8A2BE2) of its own; whole pixels of its place.
CHECK_BOX = tuple(round(v) for v in PROGRAM['CheckBox1'].rect)
CLOSE = next(c.name for c in PROGRAM.controls.values() if c.text == 'おわる')
WAIT_SECONDS = 60
INDICATOR_WIDTH = 24  # the check mark and its gap, left of the text: drawn in the style's colours
INK_PIXELS = 30  # fewer than this many text pixels would be no text at all
PORTAL = '/usr/libexec/xdg-desktop-portal'
PORTAL_GTK = '/usr/libexec/xdg-desktop-portal-gtk'
SCHEMA, KEY = 'org.gnome.desktop.a11y.interface', 'high-contrast'
VERDICT = re.compile(r'platform\.contrast: high contrast (on|off) '
                     r'\(appearance contrast ([^,]+), GNOME high-contrast ([^)]+)\)')


def gsettings(*args):
    done = subprocess.run(['gsettings', *args], capture_output=True, text=True, timeout=60,
                          check=False)
    if done.returncode != 0:
        raise Failure('gsettings %s: %s' % (' '.join(args), done.stderr.strip()))
    return done.stdout.strip()


def set_switch(on):
    gsettings('set', SCHEMA, KEY, 'true' if on else 'false')
    if gsettings('get', SCHEMA, KEY) != ('true' if on else 'false'):
        raise Failure('gsettings did not keep %s %s' % (KEY, on))


def check_box_text_pixels(window_id):
    """The pixels of CheckBox1's text part, from a screenshot of the window: (r, g, b) tuples."""
    shot = subprocess.run(['import', '-window', window_id, '-depth', '8', 'ppm:-'],
                          capture_output=True, timeout=60, check=False).stdout
    fields = shot.split(maxsplit=4)
    if len(fields) < 5 or fields[0] != b'P6' or fields[3] != b'255':
        return []
    width, height, data = int(fields[1]), int(fields[2]), fields[4]
    x0, y0, w, h = CHECK_BOX
    pixels = []
    for y in range(y0, min(y0 + h, height)):
        for x in range(x0 + INDICATOR_WIDTH, min(x0 + w, width)):
            i = 3 * (y * width + x)
            pixels.append(tuple(data[i:i + 3]))
    return pixels


def colour_reading(window_id):
    """(violet pixels, ink pixels) of CheckBox1's text: ink is whatever differs from the
    background (the commonest colour there); violet is ink with red and blue well above green."""
    pixels = check_box_text_pixels(window_id)
    if not pixels:
        return 0, 0
    background = max(set(pixels), key=pixels.count)
    ink = [p for p in pixels if sum(abs(a - b) for a, b in zip(p, background)) > 90]
    violet = [p for p in ink if p[0] > p[1] + 30 and p[2] > p[1] + 70]
    return len(violet), len(ink)


def last_verdict(log_path):
    with open(log_path, encoding='utf-8', errors='replace') as log:
        verdicts = VERDICT.findall(log.read())
    return verdicts[-1] if verdicts else None


def wait_for_contrast(program, window_id, log_path, on, what, from_portal=True):
    """Waits until the program's last word from the portal is `on`, with GNOME's switch as
    the reason, and its pixels agree; returns the verdict. Without a portal, the pixels alone."""
    seen = {}

    def agreed():
        if program.poll() is not None:
            raise Failure('%s: the program ended (code %s)' % (what, program.returncode))
        verdict = last_verdict(log_path) if from_portal else ('off', 'no bus', 'no bus')
        seen['verdict'] = verdict
        if verdict is None or verdict[0] != ('on' if on else 'off'):
            return None
        if from_portal and verdict[2] != verdict[0]:
            raise Failure('%s: the program reports %s from %r' % (what, verdict[0], verdict))
        violet, ink = colour_reading(window_id)
        seen['pixels'] = (violet, ink)
        if ink < INK_PIXELS:
            return None
        # On: not one blue-violet pixel. Off: the text is mostly blue-violet (its edges are
        # blends with the background).
        return verdict if (violet == 0 if on else 2 * violet >= ink) else None

    try:
        return waiting.wait_until(what, agreed, WAIT_SECONDS)
    except Failure as failure:
        raise Failure('%s (last verdict %r, violet/ink pixels %r)'
                      % (failure, seen.get('verdict'), seen.get('pixels'))) from None


def run_row(program_path, work_dir, name, start_on, changes, bus=True):
    """Starts the program with the switch at `start_on`, then sets it to each of `changes` in
    turn; the program must follow every one. Returns the verdicts it gave. Without a bus, the
    program must show its own colours and write nothing at all."""
    if bus:
        set_switch(start_on)
    log_path = os.path.join(work_dir, name + '.log')
    verdicts = []
    with open(log_path, 'w') as log:
        program = subprocess.Popen([program_path], stdout=log, stderr=subprocess.STDOUT)
        try:
            window_id = waiting.x_window(CAPTION, WAIT_SECONDS, program)
            verdicts.append(wait_for_contrast(program, window_id, log_path, start_on,
                                              '%s: high contrast %s at start'
                                              % (name, 'on' if start_on else 'off'), bus))
            for on in changes:
                set_switch(on)
                verdicts.append(wait_for_contrast(program, window_id, log_path, on,
                                                  '%s: high contrast turned %s'
                                                  % (name, 'on' if on else 'off')))
            x, y = PROGRAM.click_point(CLOSE)
            subprocess.run(['xdotool', 'mousemove', '--window', window_id, str(x), str(y),
                            'click', '1'], timeout=60, check=False)
            code = waiting.wait_exit(program, WAIT_SECONDS, '%s: the program after おわる' % name)
            if code != 0:
                raise Failure('%s: exit code %d after おわる' % (name, code))
            if not bus and os.path.getsize(log_path):
                with open(log_path, encoding='utf-8', errors='replace') as written:
                    raise Failure('%s: the program wrote %r' % (name, written.read()))
        finally:
            if program.poll() is None:
                program.kill()
                program.wait(10)
    return verdicts


def missing_tool():
    for tool in ('Xvfb', 'dbus-daemon', 'gsettings', 'xdotool', 'import'):
        if not shutil.which(tool):
            return '%s is not installed' % tool
    for path in (PORTAL, PORTAL_GTK):
        if not os.access(path, os.X_OK):
            return '%s is not installed' % path
    schemas = subprocess.run(['gsettings', 'list-keys', SCHEMA], capture_output=True, text=True,
                             check=False)
    if KEY not in schemas.stdout.split():
        return "GSettings has no %s %s (gsettings-desktop-schemas)" % (SCHEMA, KEY)
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program_path, work_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    missing = missing_tool()
    if missing:
        print('SKIP: %s (scripts/install-deps.sh installs it)' % missing)
        sys.exit(77)
    shutil.rmtree(work_dir, ignore_errors=True)
    os.makedirs(work_dir)
    # The bus starts the portal, its GTK backend and dconf with the environment it has itself.
    os.environ['XDG_CURRENT_DESKTOP'] = 'GNOME'  # the GTK backend serves GNOME
    os.environ['XDG_CONFIG_HOME'] = os.path.join(work_dir, 'config')  # dconf's database
    os.environ['GSETTINGS_BACKEND'] = 'dconf'
    os.environ.pop('DCONF_PROFILE', None)
    os.environ['QT_LOGGING_RULES'] = 'platform.contrast.debug=true'
    rows = [('on at start', True, []), ('off at start', False, []),
            ('changed while running', False, [True, False])]
    try:
        with harness.Session(work_dir, bus=True):
            for name, start_on, changes in rows:
                verdicts = run_row(program_path, work_dir, name.replace(' ', '-'), start_on,
                                   changes)
                print('ok %s: %s' % (name, '; '.join(
                    'high contrast %s (appearance contrast %s, GNOME %s)' % v for v in verdicts)))
        # No session bus at all: nothing to ask, the program's own colours, and not a word.
        with harness.Session(os.path.join(work_dir, 'no-bus')):
            run_row(program_path, work_dir, 'no-bus', False, [], bus=False)
        print('ok no session bus: its own colours, nothing written, exit code 0')
    except Failure as failure:
        print('FAILED portal_contrast:', failure)
        sys.exit(1)
    print(waiting.headroom())


if __name__ == '__main__':
    main()
