#!/usr/bin/python3
"""Which desktop style the Windows program takes, under each Windows version Wine can report.

Usage: style_under_wine.py win32|win64 <tallyfox2.exe> <probe.exe> <work dir>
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
import sys

from wine_build import SKIP_CODE, WineBuild, wine_plan
from wine_session import Failure, WineSession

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
    trace_path = os.path.join(session.work_dir, 'font-trace-%s.txt' % version)
    with open(trace_path, 'w') as trace:
        state, _ = session.start(wine_debug='trace+font', log=trace)
        session.click(state, 370, 520)  # the window's own empty corner: it becomes active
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


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    arch, exe, probe, work = sys.argv[1:5]
    build = WineBuild(arch, exe, probe)
    for path in (exe, probe):
        if pe_machine(path) != MACHINES[arch]:
            raise SystemExit('%s is not a %s file (machine 0x%x)' % (path, arch, pe_machine(path)))
    # Every version on either build: the check is about the file, and each build has its own.
    plan = wine_plan(build, VERSIONS, VERSIONS)
    print(plan.note)
    if not plan.scenarios:
        return SKIP_CODE
    failures = 0
    with WineSession(work, build) as session:
        try:
            for version, face in plan.scenarios:
                try:
                    style_taken(session, version, face)
                except Failure as failure:
                    failures += 1
                    print('FAILED', failure)
                    if session.program and session.program.poll() is None:
                        session.program.kill()
                        session.program.wait(10)
        finally:
            session.set_windows_version(None)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
