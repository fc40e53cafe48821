"""A build of the Windows program as the Wine tests run it, and whether this machine can.

The 32-bit file is the one we ship; it needs Debian's 32-bit Wine and a kernel that runs 32-bit
x86 code, or qemu-i386 standing in for it (emulated_i386.py, which the 32-bit tests run under).
The x86_64 twin runs under 64-bit Wine on any x86_64 kernel.
"""
import dataclasses
import errno
import os
import struct
import subprocess
import tempfile

LOADERS = {'win32': '/usr/lib/wine/wine', 'win64': '/usr/lib/wine/wine64'}


@dataclasses.dataclass(frozen=True)
class WineBuild:
    arch: str   # Wine's WINEARCH: 'win32' or 'win64'
    exe: str    # the program
    probe: str  # the probe, built for the same architecture

    @property
    def loader(self):
        return LOADERS[self.arch]


# A static 32-bit x86 Linux program of one instruction sequence: exit(42) through int 0x80.
# 42, not 0, so that only a program that really ran can give it.
_EXIT_CODE = 42
_BASE = 0x08048000


def _tiny_i386_program():
    code = bytes([0xB8, 1, 0, 0, 0,            # mov eax, 1 (exit)
                  0xBB, _EXIT_CODE, 0, 0, 0,   # mov ebx, 42
                  0xCD, 0x80])                 # int 0x80
    header_size, program_header_size = 52, 32
    size = header_size + program_header_size + len(code)
    elf_header = struct.pack('<4s5B7x2H5I6H', b'\x7fELF', 1, 1, 1, 0, 0,  # 32-bit, LSB, v1
                             2, 3,                                           # EXEC, i386
                             1, _BASE + header_size + program_header_size,   # v1, entry
                             header_size, 0, 0,                              # phoff, shoff, flags
                             header_size, program_header_size, 1, 0, 0, 0)
    program_header = struct.pack('<8I', 1, 0, _BASE, _BASE, size, size, 5, 0x1000)  # LOAD, R+X
    return elf_header + program_header + code


class Broken32BitCode(SystemExit):
    """32-bit code runs here but not as it must: a fault to look into, never a skip."""


def why_no_32bit_code(folder):
    """None if this kernel runs 32-bit x86 programs, else the reason it does not.

    The kernel's configuration is no answer: a kernel built with IA32 emulation can still have
    it switched off at boot or by its host. So a tiny static 32-bit program is run, from
    `folder` (a build directory: TMPDIR may be mounted noexec). Only a kernel that refuses the
    format is a reason; a program that runs and gives the wrong exit code is a fault.
    """
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, 'exit42-i386')
    # Tests that run at once share the folder, and qemu maps the program without keeping it
    # from being written: rewriting the file in place under a run made it die of SIGBUS. So the
    # file is written whole under a name of its own and then renamed over the old one, which a
    # running copy keeps.
    descriptor, written = tempfile.mkstemp(dir=folder, prefix='.exit42-i386-')
    with os.fdopen(descriptor, 'wb') as f:
        f.write(_tiny_i386_program())
    os.chmod(written, 0o755)
    os.replace(written, path)
    try:
        code = subprocess.run([path], check=False, timeout=60).returncode
    except OSError as error:
        if error.errno == errno.ENOEXEC:
            return ('this kernel runs no 32-bit x86 code (a static 32-bit program gives '
                    '"Exec format error"; IA32 emulation is off or absent)')
        raise Broken32BitCode('the 32-bit check program %s could not run: %s' % (path, error))
    if code != _EXIT_CODE:
        raise Broken32BitCode('a static 32-bit x86 program ran but ended with code %d, not %d'
                              % (code, _EXIT_CODE))
    return None


# ctest shows a test that exits with this code as skipped (SKIP_RETURN_CODE).
SKIP_CODE = 77
# Set to 1 where the 32-bit file must run: its skip becomes a failure.
REQUIRE_32BIT = 'TALLYFOX_REQUIRE_32BIT'
# How emulated_i386.py, which the 32-bit tests run under, made 32-bit code run: 'native',
# 'qemu', or 'none: REASON' (why not through qemu either).
I386_WAY = 'TALLYFOX_I386_WAY'


def _with_emulation(no_32bit):
    """The kernel's reason, and why qemu could not stand in, when the wrapper said so."""
    way = os.environ.get(I386_WAY, '')
    if no_32bit and way.startswith('none: '):
        return no_32bit + '; nor through qemu-i386: ' + way[len('none: '):]
    return no_32bit


@dataclasses.dataclass(frozen=True)
class Plan:
    scenarios: tuple  # empty: skipped
    note: str         # what runs and why, for the test's output


def wine_plan(build, all_scenarios, twin_scenarios):
    """Which scenarios `build` runs on this machine.

    The 32-bit file runs all of them, or is skipped, with the reason, where the kernel runs no
    32-bit code and qemu cannot stand in. The 64-bit twin stands in for it there and runs all
    of them too; where the 32-bit file runs, natively or through qemu, the twin runs
    `twin_scenarios` only.
    """
    if not os.path.exists(build.loader):
        raise SystemExit('%s is missing (scripts/install-deps.sh installs it)' % build.loader)
    no_32bit = why_no_32bit_code(os.path.join(os.path.dirname(os.path.abspath(build.probe)),
                                              'kernel-check'))
    if build.arch == 'win32':
        no_32bit = _with_emulation(no_32bit)
        if no_32bit and os.environ.get(REQUIRE_32BIT) == '1':
            raise SystemExit('FAILED: %s=1, and the 32-bit program cannot run here: %s'
                             % (REQUIRE_32BIT, no_32bit))
        if no_32bit:
            return Plan((), 'SKIPPED: the 32-bit program cannot run here: ' + no_32bit)
        through = ' through qemu-i386' if os.environ.get(I386_WAY) == 'qemu' else ''
        return Plan(tuple(all_scenarios), 'the 32-bit program under ' + build.loader + through)
    if no_32bit and os.environ.get(I386_WAY) != 'qemu':
        return Plan(tuple(all_scenarios), 'the 64-bit twin runs everything in place of the '
                    '32-bit program, which cannot run here: ' + _with_emulation(no_32bit))
    if not twin_scenarios:
        return Plan((), 'SKIPPED: the 32-bit program runs here, and this in its place')
    return Plan(tuple(twin_scenarios), 'the 64-bit twin, beside the 32-bit program')
