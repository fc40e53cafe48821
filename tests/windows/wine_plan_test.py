#!/usr/bin/python3
"""The 32-bit path, as far as a machine that refuses 32-bit code can test it: the packages 32-bit
Wine needs are installed with their files, and the plan of each build on a machine that runs
32-bit code and one that does not (the kernel check stubbed) is the one that runs or fails, and
skips only where the kernel refuses the format.

Usage: wine_plan_test.py PACKAGES_TXT SCRATCH_DIR"""
import os
import subprocess
import sys
import unittest
from unittest import mock

import wine_build
import wine_session
from wine_build import Broken32BitCode, WineBuild, wine_plan

ALL, TWIN = ('a', 'b', 'c'), ('a',)
REFUSED = 'this kernel runs no 32-bit x86 code'


class PlanTest(unittest.TestCase):
    def plan(self, arch, no_32bit, twin=TWIN, require=None, way=None):
        build = WineBuild(arch, 'program.exe', os.path.join(SCRATCH, 'probe.exe'))
        env = {k: v for k, v in os.environ.items()
               if k not in (wine_build.REQUIRE_32BIT, wine_build.I386_WAY)}
        if require:
            env[wine_build.REQUIRE_32BIT] = require
        if way:
            env[wine_build.I386_WAY] = way
        with mock.patch.object(wine_build, 'why_no_32bit_code', return_value=no_32bit), \
                mock.patch.dict(os.environ, env, clear=True):
            return wine_plan(build, ALL, twin)

    def test_plans(self):
        cases = [  # arch, the kernel's answer, twin scenarios, TALLYFOX_REQUIRE_32BIT, runs
            ('win32', None, TWIN, None, ALL),
            ('win32', None, TWIN, '1', ALL),
            ('win32', REFUSED, TWIN, None, ()),
            ('win32', REFUSED, TWIN, '0', ()),
            ('win64', REFUSED, TWIN, None, ALL),
            ('win64', None, TWIN, None, TWIN),
            ('win64', None, (), None, ()),
        ]
        for arch, no_32bit, twin, require, runs in cases:
            with self.subTest(arch=arch, no_32bit=no_32bit, twin=twin, require=require):
                plan = self.plan(arch, no_32bit, twin, require)
                self.assertEqual(plan.scenarios, runs)
                if not runs:
                    self.assertTrue(plan.note.startswith('SKIPPED: '), plan.note)
                if arch == 'win32' and no_32bit:
                    self.assertIn(no_32bit, plan.note)

    def test_the_way_32bit_code_runs_is_told(self):
        # emulated_i386.py ran the test: inside its namespace the kernel check passes through
        # qemu; where no namespace could be made, its reason joins the kernel's.
        through_qemu = self.plan('win32', None, way='qemu')
        self.assertEqual(through_qemu.scenarios, ALL)
        self.assertIn('qemu-i386', through_qemu.note)
        no_namespace = self.plan('win32', REFUSED, way='none: user namespaces are off')
        self.assertEqual(no_namespace.scenarios, ())
        self.assertIn(REFUSED, no_namespace.note)
        self.assertIn('user namespaces are off', no_namespace.note)
        with self.assertRaises(SystemExit) as raised:
            self.plan('win32', REFUSED, require='1', way='none: user namespaces are off')
        self.assertIn('user namespaces are off', str(raised.exception))
        # The twin is told the same: where the 32-bit file runs through qemu beside it, the
        # twin runs its smoke set; where it cannot, the twin runs everything in its place.
        self.assertEqual(self.plan('win64', REFUSED, way='qemu').scenarios, TWIN)
        self.assertEqual(self.plan('win64', REFUSED, (), way='qemu').scenarios, ())
        in_place = self.plan('win64', REFUSED, way='none: user namespaces are off')
        self.assertEqual(in_place.scenarios, ALL)
        self.assertIn('user namespaces are off', in_place.note)

    def test_required_32bit_code_that_is_refused_fails(self):
        with self.assertRaises(SystemExit) as raised:
            self.plan('win32', REFUSED, require='1')
        self.assertIn(REFUSED, str(raised.exception))
        self.assertNotEqual(raised.exception.code, wine_build.SKIP_CODE)

    def test_32bit_code_with_the_wrong_exit_code_is_a_fault(self):
        wrong = subprocess.CompletedProcess([], 3)
        with mock.patch.object(wine_build.subprocess, 'run', return_value=wrong):
            with self.assertRaises(Broken32BitCode) as raised:
                wine_build.why_no_32bit_code(SCRATCH)
        self.assertIn('code 3', str(raised.exception))

    def test_refused_format_is_the_only_reason(self):
        refused = OSError(8, 'Exec format error')
        with mock.patch.object(wine_build.subprocess, 'run', side_effect=refused):
            self.assertIn('Exec format error', wine_build.why_no_32bit_code(SCRATCH))
        denied = PermissionError(13, 'Permission denied')  # e.g. a noexec mount
        with mock.patch.object(wine_build.subprocess, 'run', side_effect=denied):
            with self.assertRaises(Broken32BitCode):
                wine_build.why_no_32bit_code(SCRATCH)

    def test_the_check_program_lies_in_the_given_folder_not_in_tmpdir(self):
        seen = []
        with mock.patch.object(wine_build.subprocess, 'run',
                               side_effect=lambda args, **_: seen.append(args[0]) or
                               subprocess.CompletedProcess(args, 42)), \
                mock.patch.dict(os.environ, {'TMPDIR': '/nonexistent'}):
            self.assertIsNone(wine_build.why_no_32bit_code(SCRATCH))
        self.assertEqual(os.path.dirname(seen[0]), SCRATCH)
        with open(seen[0], 'rb') as f:
            self.assertEqual(f.read(5), b'\x7fELF\x01')  # a 32-bit ELF file

    def test_a_check_running_elsewhere_keeps_its_file(self):
        # Tests that run at once share the folder: the file a running check maps is never
        # rewritten in place (truncated under qemu, that run died of SIGBUS), only replaced.
        ran = subprocess.CompletedProcess([], 42)
        with mock.patch.object(wine_build.subprocess, 'run', return_value=ran):
            wine_build.why_no_32bit_code(SCRATCH)
            path = os.path.join(SCRATCH, 'exit42-i386')
            with open(path, 'rb') as running:
                before = os.fstat(running.fileno())
                wine_build.why_no_32bit_code(SCRATCH)
                self.assertNotEqual(os.stat(path).st_ino, before.st_ino)
                self.assertEqual(os.fstat(running.fileno()).st_size, before.st_size)
        self.assertEqual([f for f in os.listdir(SCRATCH) if f.startswith('.exit42')], [])

    def test_this_machine(self):
        """Whatever this kernel does, the check says it without a fault."""
        answer = wine_build.why_no_32bit_code(SCRATCH)
        print('\nthis machine:', answer or 'runs 32-bit x86 code', file=sys.stderr)


def i386_packages():
    with open(PACKAGES, encoding='utf-8') as f:
        names = [line.split('#')[0].strip() for line in f]
    return [n for n in names if n.endswith(':i386')]


class PackagesTest(unittest.TestCase):
    def test_32bit_wine_and_its_x_libraries_are_installed_with_their_files(self):
        packages = i386_packages()
        for needed in ('wine32:i386', 'wine32-preloader:i386', 'libxrender1:i386',
                       'libxrandr2:i386'):
            self.assertIn(needed, packages)
        for package in packages:
            with self.subTest(package=package):
                status = subprocess.run(['dpkg-query', '-W', '-f=${Status}', package],
                                        capture_output=True, text=True, check=False).stdout
                self.assertEqual(status, 'install ok installed')
                files = subprocess.run(['dpkg-query', '-L', package], capture_output=True,
                                       text=True, check=True).stdout.split()
                libraries = [f for f in files if '.so' in f or f.startswith('/usr/lib/wine/')]
                self.assertTrue(libraries, 'no library or loader in %s' % package)
                missing = [f for f in libraries if not os.path.lexists(f)]
                self.assertEqual(missing, [])
        self.assertTrue(os.access(wine_build.LOADERS['win32'], os.X_OK))
        self.assertTrue(os.access('/usr/lib/wine/wine-preloader', os.X_OK))


class WineToolTest(unittest.TestCase):
    """A set-up step whose Wine tool hangs is run once more after the session is ended; a second
    hang fails. The loader is a stand-in that hangs on the calls a case names."""

    def run_tool(self, hangs_on):
        folder = os.path.join(SCRATCH, 'tool-%s' % '-'.join(map(str, hangs_on)))
        os.makedirs(folder, exist_ok=True)
        calls = os.path.join(folder, 'calls')
        loader = os.path.join(folder, 'loader')
        with open(loader, 'w') as f:
            f.write('#!/bin/sh\necho "$*" >>%s\nn=$(wc -l <%s)\ncase " %s " in *" $n "*) exec sleep 60;; esac\n'
                    % (calls, calls, ' '.join(map(str, hangs_on))))
        os.chmod(loader, 0o755)
        if os.path.exists(calls):
            os.remove(calls)
        session = wine_session.WineSession(folder, WineBuild('win64', 'program.exe', 'probe.exe'))
        with mock.patch.object(WineBuild, 'loader', new_callable=mock.PropertyMock,
                               return_value=loader), \
                mock.patch.object(wine_session, 'WINE_TOOL_SECONDS', 5), \
                mock.patch.object(session, 'end_wine_session') as ended:
            try:
                session.run_wine_tool('reg', 'add', 'KEY', '/f')
                outcome = 'done'
            except subprocess.TimeoutExpired:
                outcome = 'failed'
        with open(calls) as f:
            return outcome, len(f.read().splitlines()), ended.call_count

    def test_one_hang_is_run_again_and_two_fail(self):
        cases = [  # the calls that hang, outcome, calls made, sessions ended
            ((), 'done', 1, 0),
            ((1,), 'done', 2, 1),
            ((1, 2), 'failed', 2, 2),
        ]
        for hangs_on, outcome, calls, ended in cases:
            with self.subTest(hangs_on=hangs_on):
                self.assertEqual(self.run_tool(hangs_on), (outcome, calls, ended))


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    PACKAGES, SCRATCH = sys.argv[1], os.path.abspath(sys.argv[2])
    os.makedirs(SCRATCH, exist_ok=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
