#!/usr/bin/env python3
"""Runs a command where 32-bit x86 programs run: natively, or through qemu-i386.

On a kernel that refuses 32-bit code, the command runs in a user and mount namespace of its own
with a binfmt_misc instance of its own, in which qemu-i386 is registered for i386 programs
(flags F: qemu is opened now; P: the program keeps its argv[0]). Every 32-bit process the
command starts, Wine's among them, then runs under qemu, with the work-arounds for qemu's faults
from tests/windows/qemu32 preloaded. Nothing outside the namespace changes: no system-wide
registration, no mount outside it. Outside it a 32-bit program still gives "Exec format error".

usage: emulated_i386.py [--emulated-only] SUPPORT_DIR -- COMMAND...

SUPPORT_DIR holds the work-arounds as the build makes them (tests/windows/qemu32). The command
learns how 32-bit code runs from TALLYFOX_I386_WAY: 'native', 'qemu', or 'none: REASON'.
--emulated-only runs the command under qemu or not at all (exit 77 with the reason): for the
tests of the work-arounds themselves. --way-only only tells the command how 32-bit code would
run, and runs it as it is, outside any namespace: for the 64-bit twin's tests, whose plan
depends on whether the 32-bit file runs beside them.
"""
import os
import shutil
import subprocess
import sys

from wine_build import SKIP_CODE, why_no_32bit_code

WAY = 'TALLYFOX_I386_WAY'
QEMU = '/usr/bin/qemu-i386'
BINFMT_MISC = '/proc/sys/fs/binfmt_misc'
# A static or dynamic i386 ELF executable or shared object; qemu's own pattern for i386.
I386_RULE = (r':tallyfox-i386:M::'
             r'\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:'
             r'\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'
             + QEMU + ':FP')
PRELOADER = '/usr/lib/wine/wine-preloader'
FIXES = 'libtallyfox_qemu_fixes.so'
# ld.so reads $LIB as lib/i386-linux-gnu in a 32-bit process and lib/x86_64-linux-gnu in a
# 64-bit one, so each process loads the work-arounds built for it.
FIXES_PATH = os.path.join('{support}', '$LIB', FIXES)
SUPPORT_FILES = [os.path.join('lib', 'i386-linux-gnu', FIXES),
                 os.path.join('lib', 'x86_64-linux-gnu', FIXES), 'wine-preloader']


def description(way):
    """How 32-bit code runs, in words, for a test's output."""
    if way == 'native':
        return 'natively (this kernel runs 32-bit code)'
    if way == 'qemu':
        return ('through qemu-i386 in a private binfmt_misc namespace (this kernel runs no '
                '32-bit code), with the work-arounds for qemu preloaded')
    return 'not at all: ' + (way or 'unknown')[len('none: '):]


def why_no_emulation(support):
    """None if the namespace with qemu can be made here, else why not."""
    if not os.path.exists(QEMU):
        return '%s is missing (qemu-user; scripts/install-deps.sh installs it)' % QEMU
    if not shutil.which('unshare'):
        return 'unshare (util-linux) is missing'
    missing = [f for f in SUPPORT_FILES if not os.path.exists(os.path.join(support, f))]
    if missing:
        return ('the work-arounds for qemu were not built (%s missing from %s; the build makes '
                'them with gcc -m32, from gcc-multilib)' % (', '.join(missing), support))
    probe = subprocess.run(_in_namespace(support, ['--probe']), capture_output=True, text=True,
                           check=False, timeout=120)
    if probe.returncode != 0:
        said = (probe.stdout + probe.stderr).strip().splitlines()
        return 'a private binfmt_misc namespace with qemu-i386 cannot be made here: ' + (
            said[-1] if said else 'code %d' % probe.returncode)
    return None


def _in_namespace(support, arguments):
    return ['unshare', '--user', '--map-root-user', '--mount', '--propagation', 'private', '--',
            sys.executable, os.path.abspath(__file__), '--inside', support, *arguments]


def _set_up_namespace(support):
    """Inside the namespace: binfmt_misc with qemu, the moved preloader, the preloaded fixes."""
    subprocess.run(['mount', '-t', 'binfmt_misc', 'binfmt_misc', BINFMT_MISC], check=True)
    with open(os.path.join(BINFMT_MISC, 'register'), 'w') as register:
        register.write(I386_RULE)
    # qemu reserves the whole range between the preloader's segments; the copy has none.
    subprocess.run(['mount', '--bind', os.path.join(support, 'wine-preloader'),
                    os.path.realpath(PRELOADER)], check=True)
    # No interpreter prefix: qemu then looks no path up under one, and takes no lock for it that
    # a process forked meanwhile would inherit held (fork_while_looking_up_check.c).
    os.environ['QEMU_LD_PREFIX'] = '/'
    preload = FIXES_PATH.format(support=support)
    os.environ['LD_PRELOAD'] = ' '.join(p for p in (preload, os.environ.get('LD_PRELOAD')) if p)
    os.environ[WAY] = 'qemu'


def _probe(support):
    """Inside the namespace: the tiny 32-bit program runs (exit 0) or not (its reason)."""
    try:
        _set_up_namespace(support)
        reason = why_no_32bit_code(os.path.join(support, 'namespace-check'))
    except (OSError, subprocess.CalledProcessError, SystemExit) as error:
        reason = str(error)
    if reason:
        print(reason)
        return 1
    return 0


def _exec(command):
    sys.stdout.flush()
    os.execvp(command[0], command)


def main(argv):
    if argv and argv[0] == '--inside':
        support, rest = argv[1], argv[2:]
        if rest == ['--probe']:
            return _probe(support)
        _set_up_namespace(support)
        _exec(rest[1:])
    emulated_only = bool(argv) and argv[0] == '--emulated-only'
    way_only = bool(argv) and argv[0] == '--way-only'
    if emulated_only or way_only:
        argv = argv[1:]
    if len(argv) < 3 or argv[1] != '--':
        raise SystemExit(__doc__)
    support, command = os.path.abspath(argv[0]), argv[2:]
    if not emulated_only and why_no_32bit_code(os.path.join(support, 'kernel-check')) is None:
        way = 'native'
    else:
        reason = why_no_emulation(support)
        way = 'none: ' + reason if reason else 'qemu'
    print('32-bit code runs ' + description(way), flush=True)
    if way == 'qemu' and not way_only:
        _exec(_in_namespace(support, ['--', *command]))
    if emulated_only:
        print('SKIPPED: ' + description(way))
        return SKIP_CODE
    os.environ[WAY] = way
    _exec(command)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
