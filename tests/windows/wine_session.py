"""Runs a build of the Windows program under Wine in a private X server, and reads it back.

WineSession starts a private display (tests/support/harness.py, which also ends every Wine
process with the test), prepares a Wine prefix of its own for the build's architecture
(Japanese fonts mapped, a virtual desktop so that windows get a frame), starts the program,
reads its window through the probe program of the same architecture and drives it with real X
input from xdotool.
"""
import os
import shutil
import subprocess
import tempfile
import time

import harness
import program_map
from waiting import Failure, wait_exit, wait_until
from wine_build import WineBuild

WINESERVER = shutil.which('wineserver') or '/usr/lib/wine/wineserver'
# How long one of Wine's own tools may take in the test's set-up, a new Wine session included.
WINE_TOOL_SECONDS = 120

PROGRAM = program_map.load()
CAPTION = PROGRAM.caption
SCREEN = '1280x1024x24'
# Under qemu-i386 (emulated_i386.py) 32-bit code runs 3-5 times as slowly; every limit here
# grows with it (the first window came 79 s after launch at load 30, against 24 s natively at
# load 25).
SLOWDOWN = 3 if os.environ.get('TALLYFOX_I386_WAY') == 'qemu' else 1
# A state after input is read within 0.5-1 s on an idle machine, 5.3 s at load 25.
WAIT_SECONDS = 60 * SLOWDOWN
# The first window comes 0.3-1.6 s after launch on an idle machine, 24 s at load 25.
WINDOW_SECONDS = 180 * SLOWDOWN
# A probe read takes 0.25-0.45 s on a loaded machine; one that has not ended after this long is
# stuck (a wineserver starting up under load) and is taken as no reading, so the wait goes on.
PROBE_SECONDS = 60 * SLOWDOWN
DESKTOP = '1200x1000'  # room for the window at 150 % too
CJK_FONT = 'Noto Sans CJK JP'
CJK_LINK = 'NotoSansCJK-Regular.ttc,Noto Sans CJK JP'
# Faces a Windows program asks for, and the fonts that Wine falls back on for them.
SUBSTITUTED_FACES = ['MS UI Gothic', 'MS Gothic', 'Meiryo', 'Meiryo UI', 'Yu Gothic UI']
LINKED_FACES = ['Tahoma', 'Segoe UI', 'MS Shell Dlg', 'MS Shell Dlg 2', 'Microsoft Sans Serif']
# The system's text colours that a test may change, as Wine sets them in a new prefix: every run
# starts from these, whatever a test that was killed before it could put them back had left.
SYSTEM_TEXT_COLOURS = {'ButtonText': (0, 0, 0), 'WindowText': (0, 0, 0)}
THEME_MANAGER = r'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'


def _multi_string_hex(text):
    data = (text + '\0\0').encode('utf-16-le')
    return ','.join('%02x' % b for b in data)


def registry_file_text():
    """The prefix's settings, as a REGEDIT5 file (multi-strings survive only in that form)."""
    lines = ['Windows Registry Editor Version 5.00', '']
    lines.append(r'[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]')
    lines += ['"%s"="%s"' % (face, CJK_FONT) for face in SUBSTITUTED_FACES]
    lines.append('')
    lines.append(r'[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]')
    lines += ['"%s"=hex(7):%s' % (face, _multi_string_hex(CJK_LINK)) for face in LINKED_FACES]
    lines.append('')
    lines.append(r'[HKEY_CURRENT_USER\Control Panel\Desktop]')
    lines.append('"LogPixels"=dword:%08x' % 96)
    lines.append('')
    lines.append(r'[HKEY_CURRENT_USER\Control Panel\Colors]')
    lines += ['"%s"="%d %d %d"' % (name, *rgb) for name, rgb in SYSTEM_TEXT_COLOURS.items()]
    lines.append('')
    lines.append('[%s]' % THEME_MANAGER.replace('HKCU', 'HKEY_CURRENT_USER'))
    lines.append('"ThemeActive"="1"')
    lines.append('')
    lines.append(r'[HKEY_CURRENT_USER\Software\Wine\Explorer]')
    lines.append('"Desktop"="Default"')
    lines.append('')
    lines.append(r'[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]')
    lines.append('"Default"="%s"' % DESKTOP)
    lines.append('')
    return '\r\n'.join(lines)


def poll(what, condition, timeout, interval=0.15):
    """Calls condition() until it returns a true value; fails after `timeout` seconds."""
    return wait_until(what, condition, timeout, interval)


NO_ANSWER = -2  # the probe's value of a check, selection or item height not answered


class Image:
    """Pixels read back from the screen: rows of RGB bytes."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @classmethod
    def from_ppm(cls, data):
        """A binary PPM (P6) of 8-bit samples, as ImageMagick writes it."""
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            start = at
            while not data[at:at + 1].isspace():
                at += 1
            fields.append(data[start:at])
        if fields[0] != b'P6' or fields[3] != b'255':
            raise Failure('not an 8-bit binary PPM: %r' % fields)
        width, height = int(fields[1]), int(fields[2])
        rgb = data[at + 1:at + 1 + width * height * 3]
        if len(rgb) != width * height * 3:
            raise Failure('a PPM of %dx%d with %d bytes of pixels' % (width, height, len(rgb)))
        return cls(width, height, rgb)

    def count(self, box, colour):
        """How many pixels in box (left, top, right, bottom) are exactly colour (r, g, b)."""
        left, top = max(box[0], 0), max(box[1], 0)
        right, bottom = min(box[2], self.width), min(box[3], self.height)
        wanted = bytes(colour)
        found = 0
        for y in range(top, bottom):
            row = self.rgb[(y * self.width + left) * 3:(y * self.width + right) * 3]
            found += sum(1 for i in range(0, len(row), 3) if row[i:i + 3] == wanted)
        return found


class WindowState:
    """One reading of the program's window by the probe."""

    def __init__(self, output):
        self.controls = {}
        self.geometry = {}  # id -> (left, top, width, height, font height), with 'geometry'
        self.list_item = None  # (item height, top index), with 'geometry'
        self.maximised = self.minimised = False
        self.window = None
        self.focus = None
        self.caption_read = False
        for line in output.splitlines():
            fields = line.split('\t')
            if fields[0] == 'window' and len(fields) >= 12:
                numbers = [int(f) for f in fields[1:12]]
                self.client = tuple(numbers[0:2])
                self.client_origin = tuple(numbers[2:4])
                self.frame = tuple(numbers[4:8])
                self.focus = numbers[8]
                self.in_menu = numbers[9] == 1
                self.caption_read = numbers[10] == 1
                self.caption = fields[12] if len(fields) > 12 else ''
                self.window = True
            elif fields[0] == 'control' and len(fields) >= 6:
                self.controls[int(fields[1])] = {
                    'class': fields[2], 'check': int(fields[3]), 'selection': int(fields[4]),
                    'text_read': fields[5] == '1',
                    'text': '\t'.join(fields[6:]) if len(fields) > 6 else ''}
            elif fields[0] == 'placement' and len(fields) == 3:
                self.maximised, self.minimised = fields[1] == '1', fields[2] == '1'
            elif fields[0] == 'geometry' and len(fields) == 7:
                self.geometry[int(fields[1])] = tuple(int(f) for f in fields[2:7])
            elif fields[0] == 'listitem' and len(fields) == 3:
                self.list_item = (int(fields[1]), int(fields[2]))

    @property
    def complete(self):
        """Whether the window and every control answered every question of the probe (a busy
        program may not, within the probe's 2 s): the caption, each text, check and selection,
        and the list's item height and top item when the geometry was asked for."""
        return self.window is not None and self.caption_read and all(
            c['text_read'] and c['check'] != NO_ANSWER and c['selection'] != NO_ANSWER
            for c in self.controls.values()) and NO_ANSWER not in (self.list_item or ())

    def text(self, control_id):
        return self.controls[control_id]['text']

    def check(self, control_id):
        return self.controls[control_id]['check']

    def selection(self, control_id):
        return self.controls[control_id]['selection']


class WineSession:
    def __init__(self, work_dir, build: WineBuild):
        self.work_dir = os.path.abspath(work_dir)
        self.build = build
        self.exe = build.exe
        self.probe_exe = build.probe
        self.prefix = os.path.join(self.work_dir, 'wine-prefix-' + build.arch)
        self.session = None
        self.display = None
        self.program = None
        self.program_errors = None
        self.desktop_window = None

    # -- set-up -------------------------------------------------------------------------------
    def __enter__(self):
        os.makedirs(self.work_dir, exist_ok=True)
        self.session = harness.Session(os.path.join(self.work_dir, 'session'), screen=SCREEN)
        self.session.__enter__()
        try:
            self.display = self.session.display
            # A Wine server left over from an earlier run would keep showing windows elsewhere.
            subprocess.run([WINESERVER, '-k'], env=self.env(), check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self._prepare_prefix()
        except BaseException:
            self.session.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait(10)
        if self.program_errors:
            self.program_errors.close()
        subprocess.run([WINESERVER, '-k'], env=self.env(), check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.session.__exit__(*exc)  # and whatever Wine left running
        return False

    def env(self):
        env = dict(os.environ)
        env.update({'WINEPREFIX': self.prefix, 'WINEDEBUG': '-all', 'WINEARCH': self.build.arch,
                    'WINEDLLOVERRIDES': 'mscoree,mshtml=', 'LANG': 'C.UTF-8'})
        if self.display:
            env['DISPLAY'] = self.display
        return env

    def _prepare_prefix(self):
        marker = os.path.join(self.prefix, '.tallyfox-ready')
        if not os.path.exists(marker):
            shutil.rmtree(self.prefix, ignore_errors=True)
            subprocess.run([self.build.loader, 'wineboot', '-i'], env=self.env(), check=True, timeout=300 * SLOWDOWN,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The settings are applied on every run, so an older prefix gets the current ones.
        reg = os.path.join(self.work_dir, 'tallyfox-prefix.reg')
        with open(reg, 'w', encoding='utf-16', newline='') as f:
            f.write(registry_file_text())
        self.run_wine_tool('regedit', '/S', reg)
        # Wine's own Windows version, whatever a test that was killed before it could put it back
        # had set (the prefix is shared); there may be nothing to delete.
        self.run_wine_tool('reg', 'delete', r'HKCU\Software\Wine', '/v', 'Version', '/f', check=False)
        subprocess.run([WINESERVER, '-w'], env=self.env(), check=False, timeout=120)
        with open(marker, 'w') as f:
            f.write('ok\n')

    def end_wine_session(self):
        """Ends every process of the prefix and waits until its server has gone, so that the
        next Wine command starts a session of its own rather than meet a server still ending."""
        subprocess.run([WINESERVER, '-k'], env=self.env(), check=False, timeout=120)
        subprocess.run([WINESERVER, '-w'], env=self.env(), check=False, timeout=120)

    def run_wine_tool(self, *args, check=True):
        """Runs one of Wine's own tools (reg, regedit) in the prefix: a step of the test's
        set-up, not the program under test.

        Through qemu, at load 7.5 on 2 cores, one such step that starts a new Wine session has
        hung for over 120 s (a session starts in about 12 s there). If it does, the processes
        still running are listed, the session is ended and the step is run once more; a second
        hang fails the test."""
        command = [self.build.loader, *args]
        for attempt in (1, 2):
            try:
                return subprocess.run(command, env=self.env(), check=check,
                                      timeout=WINE_TOOL_SECONDS, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
            except subprocess.TimeoutExpired:
                listing = subprocess.run(['ps', '-eo', 'pid,stat,etime,args'], capture_output=True,
                                         text=True, check=False).stdout.splitlines()
                print(f'{" ".join(args)} did not finish in {WINE_TOOL_SECONDS} s (attempt {attempt});'
                      ' still running:',
                      *[line for line in listing if 'wine' in line or '.exe' in line],
                      sep='\n  ', flush=True)
                self.end_wine_session()
                if attempt == 2:
                    raise

    def set_dpi(self, dpi):
        """The display's DPI for programs started from now on (Wine has one for all monitors)."""
        self.end_wine_session()
        self.run_wine_tool('reg', 'add', r'HKCU\Control Panel\Desktop', '/v', 'LogPixels',
                           '/t', 'REG_DWORD', '/d', str(dpi), '/f')
        subprocess.run([WINESERVER, '-w'], env=self.env(), check=False, timeout=120)

    def set_system_colours(self, colours):
        """The system's colours ({'ButtonText': (r, g, b)}) for programs started from now on;
        the prefix's own (SYSTEM_TEXT_COLOURS) for None."""
        values = {name: '%d %d %d' % rgb for name, rgb in (colours or SYSTEM_TEXT_COLOURS).items()}
        self._set_user_values(r'HKCU\Control Panel\Colors', values)

    def set_visual_styles(self, on):
        """Whether programs started from now on draw their controls in Wine's theme (as a new
        prefix does) or in the classic look."""
        self._set_user_values(THEME_MANAGER, {'ThemeActive': '1' if on else '0'})

    def _set_user_values(self, key, values):
        self.end_wine_session()
        for name, value in values.items():
            self.run_wine_tool('reg', 'add', key, '/v', name, '/d', value, '/f')
        subprocess.run([WINESERVER, '-w'], env=self.env(), check=False, timeout=120)

    def set_windows_version(self, version):
        """The Windows version Wine reports to programs from now on ('win7', 'win10', ...), or
        Wine's own default for None."""
        change = ['add', r'HKCU\Software\Wine', '/v', 'Version', '/d', version] if version else \
            ['delete', r'HKCU\Software\Wine', '/v', 'Version']
        # As the other settings: in a session of its own, not in the one the last program left
        # ending (a step run into it has been killed). Each program reads the version as it
        # starts, so the next one may join this session.
        self.end_wine_session()
        self.run_wine_tool('reg', *change, '/f')

    # -- the program --------------------------------------------------------------------------
    def start(self, exe=None, wine_debug=None, log=None):
        """Starts the program (the build's own unless `exe` is given) and waits for its window.

        `wine_debug` sets WINEDEBUG for the program alone (e.g. 'trace+font'); Wine's output
        then goes to the open file `log`.
        """
        env = self.env()
        if wine_debug:
            env['WINEDEBUG'] = wine_debug
        if self.program_errors:
            self.program_errors.close()
        if log is None:
            # Whatever Wine or the emulator says on the way (its fatal errors end the process
            # with code 1) is kept, to be shown if the program ends before its window.
            self.program_errors = open(os.path.join(self.work_dir, 'program-stderr.txt'), 'w+b')
            log = self.program_errors
        else:
            self.program_errors = None
        self.program = subprocess.Popen([self.build.loader, exe or self.exe], env=env, stdout=subprocess.DEVNULL,
                                        stderr=log)
        started = time.monotonic()
        state = poll('the window', lambda: self._shown_state(), WINDOW_SECONDS)
        shown = time.monotonic() - started
        print('window shown %.1f s after launch' % shown)
        self.desktop_window = poll('the Wine desktop window', self._find_desktop, 30)
        return state, shown

    def _shown_state(self):
        if self.program.poll() is not None:
            raise Failure('the program ended before showing its window (code %s)%s'
                          % (self.program.returncode, self._program_errors_tail()))
        state = self.read()
        # The window counts as shown once a complete reading has its caption and every text
        # that is never empty: the program has set them.
        shown = state.window and state.controls and state.complete and state.caption and all(
            state.controls.get(c.id, {}).get('text') for c in PROGRAM.controls.values()
            if c.cls in ('TButton', 'TRadioButton', 'TCheckBox'))
        return state if shown else None

    def _program_errors_tail(self, lines=20):
        """The last lines the program's process wrote to its error output, if kept."""
        if not self.program_errors:
            return ''
        self.program_errors.seek(0)
        tail = self.program_errors.read().decode('utf-8', 'replace').splitlines()[-lines:]
        return ''.join('\n  ' + line for line in tail) if tail else '; it wrote no error output'

    def _find_desktop(self):
        found = subprocess.run(['xdotool', 'search', '--name', 'Wine desktop'], env=self.env(),
                               capture_output=True, text=True, check=False)
        ids = found.stdout.split()
        return ids[0] if ids else None

    def probe(self, *args):
        """Runs the probe with `args`; returns its exit code and its output."""
        # Into a file, not a pipe: Wine's own helper processes may inherit the probe's output
        # and hold a pipe open long after the probe has ended.
        with tempfile.TemporaryFile() as out:
            probe = subprocess.Popen([self.build.loader, self.probe_exe, *args], env=self.env(),
                                     stdout=out, stderr=subprocess.DEVNULL)
            try:
                code = probe.wait(PROBE_SECONDS)
            except subprocess.TimeoutExpired:
                probe.kill()
                probe.wait()
                print('a probe read (%s) did not end within %d s: taken as no reading'
                      % (' '.join(args) or 'window', PROBE_SECONDS), flush=True)
                return None, ''
            out.seek(0)
            return code, out.read().decode('utf-8', 'replace')

    def read(self, *args):
        """The window as the probe reads it once, complete or not; `args` as for the probe
        (e.g. 'geometry')."""
        return WindowState(self.probe(*args)[1])

    def wait_for(self, what, condition, timeout=WAIT_SECONDS, probe_args=()):
        """Reads the window until a complete reading satisfies condition(state); returns it."""
        return poll(what, lambda: (lambda s: s if s.complete and condition(s) else None)(
            self.read(*probe_args)), timeout)

    def read_complete(self, *args):
        """The first complete reading of the window."""
        return self.wait_for('a complete reading of the window', lambda s: True, probe_args=args)

    def wait_exit(self, timeout=60):
        return wait_exit(self.program, timeout)

    # -- input --------------------------------------------------------------------------------
    def click(self, state, x, y, scale=1.0):
        """A left click at (x, y) of the client area, in logical units at `scale` pixels each."""
        ox, oy = state.client_origin
        self._xdotool('mousemove', '--window', self.desktop_window, str(ox + round(x * scale)),
                      str(oy + round(y * scale)), 'click', '1')

    def click_pixel(self, state, x, y):
        """A left click at device pixel (x, y) of the client area."""
        ox, oy = state.client_origin
        self._xdotool('mousemove', '--window', self.desktop_window, str(ox + x), str(oy + y),
                      'click', '1')

    def clicks_then_key(self, state, pixels, key=None):
        """Left clicks at device pixels (x, y) of the client area, then `key` if given, all sent
        by one xdotool in this order. The program handles its input in the order it came, so
        once the key's effect shows, every click before it has been handled."""
        ox, oy = state.client_origin
        command = ['windowfocus', '--sync', self.desktop_window]
        for x, y in pixels:
            command += ['mousemove', '--window', self.desktop_window, str(ox + x), str(oy + y),
                        'click', '1']
        self._xdotool(*command, *(['key', key] if key else []))

    def click_desktop(self, x, y):
        """A left click at (x, y) of the screen, frames included."""
        self._xdotool('mousemove', '--window', self.desktop_window, str(x), str(y), 'click', '1')

    def double_click_desktop(self, x, y):
        self._xdotool('mousemove', '--window', self.desktop_window, str(x), str(y), 'click',
                      '--repeat', '2', '--delay', '80', '1')

    def drag(self, from_x, from_y, to_x, to_y):
        """Presses the left button at one point of the screen and lets it go at another."""
        self._xdotool('mousemove', '--window', self.desktop_window, str(from_x), str(from_y),
                      'mousedown', '1')
        time.sleep(0.1)
        self._xdotool('mousemove', '--window', self.desktop_window, str(to_x), str(to_y))
        time.sleep(0.1)
        self._xdotool('mouseup', '1')

    def key(self, *keys, focus=True):
        """Presses `keys` on the Wine desktop, focused first unless `focus` is false."""
        if focus:
            self._xdotool('windowfocus', '--sync', self.desktop_window)
        for k in keys:
            self._xdotool('key', '--delay', '60', k)

    def _xdotool(self, *args):
        subprocess.run(['xdotool', *args], env=self.env(), check=True, timeout=30)

    def client_image(self, state):
        """The client area as the screen shows it, read back from the X server."""
        x, y = self._desktop_origin()
        ox, oy = state.client_origin
        width, height = state.client
        crop = '%dx%d+%d+%d' % (width, height, x + ox, y + oy)
        shot = subprocess.run(['import', '-display', self.display, '-window', 'root', '-crop', crop,
                               '+repage', '-depth', '8', 'ppm:-'], env=self.env(),
                              capture_output=True, check=True, timeout=60)
        return Image.from_ppm(shot.stdout)

    def _desktop_origin(self):
        geometry = subprocess.run(['xdotool', 'getwindowgeometry', '--shell', self.desktop_window],
                                  env=self.env(), capture_output=True, text=True, check=True)
        values = dict(line.split('=', 1) for line in geometry.stdout.split())
        return int(values['X']), int(values['Y'])

    def screenshot(self, state, path):
        """The window with its frame, cut from the screen."""
        desktop_x, desktop_y = self._desktop_origin()
        left, top, right, bottom = state.frame
        x = desktop_x + max(left, 0)
        y = desktop_y + max(top, 0)
        crop = '%dx%d+%d+%d' % (right - max(left, 0), bottom - max(top, 0), x, y)
        subprocess.run(['import', '-display', self.display, '-window', 'root', '-crop', crop,
                        '+repage', path], env=self.env(), check=True, timeout=60)
