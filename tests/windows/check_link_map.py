#!/usr/bin/python3
"""The Windows program links without the C++ exception machinery.

app/windows/runtime_overrides.cpp replaces the few library functions that would pull it in. If
a toolchain update or new code brings the library's own back, the link map lists archive
members such as libstdc++'s eh_throw.o or libgcc_eh's unwinder, and this check fails, naming
each and what asked for it.

Usage: check_link_map.py <tallyfox2.map>              the check
       check_link_map.py --refuses <map excerpt>      the check must fail on this one
"""
import re
import sys

SECTION = 'Archive member included to satisfy reference by file (symbol)'
SECTION_END = re.compile(r'^(Discarded input sections|Allocating common symbols|'
                         r'Memory Configuration)')
# The exception machinery, the unwinder, and the library objects the overrides replace.
FORBIDDEN = re.compile(r'\((eh_\w+|functexcept|unwind-[\w-]+|cp-demangle|vterminate|new_op|'
                       r'new_opv|del_op\w*|chrono)\.o\)')
OUR_LIBRARY = 'libtallyfox_win32.a('


def included_members(text):
    """(member, what asked for it) for every archive member the link pulled in."""
    lines = text.splitlines()
    try:
        start = lines.index(SECTION) + 1
    except ValueError:
        return None
    members = []
    for i in range(start, len(lines)):
        line = lines[i]
        if SECTION_END.match(line):
            break
        if line and not line[0].isspace():
            reason = lines[i + 1].strip() if i + 1 < len(lines) else ''
            members.append((line.split()[0], reason))
    return members


def problems(text):
    members = included_members(text)
    if members is None:
        return ['no "%s" section: not a GNU ld link map' % SECTION]
    if not any(OUR_LIBRARY in member for member, _ in members):
        return ['the map lists none of the program\'s own objects: not its link map']
    return ['%s, for %s' % (member, reason) for member, reason in members
            if FORBIDDEN.search(member)]


def main():
    args = sys.argv[1:]
    refuses = args[:1] == ['--refuses']
    if refuses:
        args = args[1:]
    if len(args) != 1:
        sys.exit(__doc__)
    with open(args[0], encoding='utf-8', errors='replace') as f:
        found = problems(f.read())
    if refuses:
        ok = bool(found) and all('.o)' in p for p in found)
        print('%s: %d forbidden members reported' % ('PASS' if ok else 'FAIL', len(found)))
        sys.exit(0 if ok else 1)
    if found:
        print('FAIL: the exception machinery is linked into %s again:' % args[0])
        print('\n'.join('  ' + p for p in found))
        print('app/windows/runtime_overrides.cpp no longer replaces what pulls it in.')
        sys.exit(1)
    print('PASS: no exception machinery in %s' % args[0])


if __name__ == '__main__':
    main()
