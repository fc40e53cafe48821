#!/usr/bin/python3
"""Checks that NOTICES.txt covers every library the Windows program's link took code from.

Usage: check_notices.py <tallyfox2.map> <NOTICES.txt>
The link map's "Archive member included" section names each archive member the linker pulled
in. Windows' own import libraries only point at system DLLs; every other archive must be one
whose part NOTICES.txt names. Prints what is not covered and exits 1 if anything is.
"""
import os
import re
import sys

# Archive (or start-up object) -> the heading in NOTICES.txt that covers it.
COVERED = {
    'crt2.o': 'The mingw-w64 run-time',
    'libmingw32.a': 'The mingw-w64 run-time',
    'libmingwex.a': 'The mingw-w64 run-time',
    'libmsvcrt.a': 'The mingw-w64 run-time',
    'crtbegin.o': 'The GCC run-time libraries',
    'crtend.o': 'The GCC run-time libraries',
    'libgcc.a': 'The GCC run-time libraries',
    'libgcc_eh.a': 'The GCC run-time libraries',
    'libstdc++.a': 'The GCC run-time libraries',
}
# Import libraries of Windows' own DLLs: they hold only stubs that name the DLL's functions.
IMPORT_LIBRARIES = {'lib%s.a' % name for name in (
    'kernel32', 'user32', 'gdi32', 'comctl32', 'uxtheme', 'ole32', 'oleaut32', 'shell32',
    'comdlg32', 'advapi32', 'winspool', 'uuid', 'winmm', 'moldname', 'uiautomationcore')}


def included_archives(map_text):
    section = map_text.split('Archive member included', 1)[-1]
    section = re.split(r'\n(?:Discarded input sections|Allocating common symbols|Memory Configuration)',
                       section, maxsplit=1)[0]
    archives = set()
    for line in section.splitlines():
        match = re.match(r'(/\S+?\.(?:a|o))(?:\(|$|\s)', line)
        if match:
            archives.add(os.path.basename(match.group(1)))
    return archives


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding='utf-8', errors='replace') as f:
        archives = included_archives(f.read())
    with open(sys.argv[2], encoding='utf-8') as f:
        notices = f.read()
    problems = []
    if not archives:
        problems.append('no archive members found in %s' % sys.argv[1])
    for archive in sorted(archives - IMPORT_LIBRARIES):
        heading = COVERED.get(archive)
        if heading is None:
            problems.append('%s is linked in, and NOTICES.txt does not cover it' % archive)
        elif heading not in notices:
            problems.append('%s is linked in, and NOTICES.txt lacks "%s"' % (archive, heading))
    for problem in problems:
        print('FAIL:', problem)
    if problems:
        return 1
    print('PASS: NOTICES.txt covers %s' % ', '.join(sorted(archives - IMPORT_LIBRARIES)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
