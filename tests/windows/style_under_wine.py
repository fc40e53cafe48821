#!/usr/bin/python3
"""Which desktop style the Windows program takes, under each Windows version Wine can report.

Usage: style_under_wine.py win32|win64 <tallyfox2.exe> <probe.exe> <work dir> [version ...]
(tests/windows/wine_scenario.py)
For win7, win8, win81 and win10 in turn (Wine 8 has no win11) the prefix reports that version,
the program starts, and the fonts it creates are read back: every text of the window must be
in the first face of that version's style. win32 is the 32-bit file under 32-bit Wine in a
win32 prefix; where the kernel cannot run 32-bit code it is skipped, with the reason (exit code
77). win64 is its 64-bit twin.

The faces are read from Wine's own font trace, the LOGFONT the program asked for: under Wine
every Japanese face is substituted by one CJK font, so what is drawn cannot tell them apart,
and Wine 8 does not carry WM_GETFONT between processes, so the probe cannot ask the controls.
"""
import os
import re
import struct

import wine_scenario
from run_under_wine import EMPTY_CORNER_AT
from wine_scenario import named
from wine_session import Failure

# The PE machine of each build's file.
MACHINES = {'win32': 0x14C, 'win64': 0x8664}
# Wine's name of a Windows version, and the face the program's texts must then have.
VERSIONS = [('win7', 'Meiryo'), ('win8', 'Meiryo UI'), ('win81', 'Meiryo UI'),
            ('win10', 'Yu Gothic UI')]
# The sizes of the window's texts at 96 DPI: labels (24, 20 bold), radio buttons and the check
# box (14), buttons (the style's 12), and the list (twice its 12, at normal width).
TEXT_FONTS = {(-24, 0, True), (-20, 0, True), (-14, 0, False), (-12, 0, False)}
# Wine draws the caption's buttons with its symbol font, at the caption's size.
WINE_OWN_FACES = {'Marlett'}
FONT_CREATED = re.compile(r'NtGdiHfontCreate \((-?\d+) (-?\d+) [^)]*\) L"([^"]*)"( Bold)?')


def pe_machine(path):
    with open(path, 'rb') as f:
        header = f.read(4096)
    offset = struct.unpack_from('<I', header, 0x3C)[0]
    return struct.unpack_from('<H', header, offset + 4)[0]


def fonts_created(trace_text):
    """{(height, width, bold): set of faces} of the fonts a process created."""
    fonts = {}
    for match in FONT_CREATED.finditer(trace_text):
        if match.group(3) in WINE_OWN_FACES:
            continue
        key = (int(match.group(1)), int(match.group(2)), bool(match.group(4)))
        fonts.setdefault(key, set()).add(match.group(3))
    return fonts


def style_taken(session, version, face):
    session.set_windows_version(version)
    try:
        read_style(session, version, face)
    finally:
        session.set_windows_version(None)


def read_style(session, version, face):
    trace_path = os.path.join(session.work_dir, 'font-trace-%s.txt' % version)
    with open(trace_path, 'w') as trace:
        state, _ = session.start(wine_debug='trace+font', log=trace)
        session.click(state, *EMPTY_CORNER_AT)  # the window's own empty corner: it becomes active
        session.key('alt+F4')
        code = session.wait_exit()
    if code != 0:
        raise Failure('%s: exit code %d after Alt+F4' % (version, code))
    with open(trace_path, encoding='utf-8', errors='replace') as trace:
        fonts = fonts_created(trace.read())
    list_fonts = [key for key in fonts if key[0] == -24 and key[1] > 0 and not key[2]]
    expected = TEXT_FONTS | set(list_fonts[:1])
    if not list_fonts:
        raise Failure('%s: no stretched font for the list among %r' % (version, sorted(fonts)))
    for key in sorted(expected):
        faces = fonts.get(key)
        if faces != {face}:
            raise Failure('%s: fonts of height %d width %d%s in %r, expected %r'
                          % (version, key[0], key[1], ' bold' if key[2] else '', faces, face))
    print('%s: every text in %s' % (version, face))


def same_machine(session):
    """Each build's files are of its own architecture: the check is about the file."""
    for path in (session.exe, session.probe_exe):
        if pe_machine(path) != MACHINES[session.build.arch]:
            raise Failure('%s is not a %s file (machine 0x%x)'
                          % (path, session.build.arch, pe_machine(path)))


# Every version on either build: each build has its own file.
SCENARIOS = [named(version, lambda session, v=version, f=face: style_taken(session, v, f))
             for version, face in VERSIONS]


if __name__ == '__main__':
    wine_scenario.main(SCENARIOS, SCENARIOS, setup=same_machine)
