#!/usr/bin/python3
"""The common controls where Windows lacks the LOAD_LIBRARY_SEARCH flags, read back under Wine.

Usage: comctl32_fallback_wine.py win32|win64 <tallyfox2.exe> <probe.exe> <work dir> [scenario ...]
(tests/windows/wine_scenario.py; comctl32_fallback.exe, comctl32_fallback_plain.exe, planted.dll
and bare_load.exe are taken from beside the probe.)

On Windows 6.0, and 6.1 without KB2533623, the program loads its DLLs by their full path in the
system directory. A full path bypasses the activation context: comctl32.dll would be the system
directory's version 5, not version 6 from WinSxS that the program's manifest asks for, without
visual styles and perhaps without the subclass functions by name, so the program would refuse to
start. Wine has the flags, so comctl32_fallback.exe calls that path's load directly
(platform/win32/win32_system_library_fallback.h) and prints what it loaded:
  - with the program's manifest: the copy in WinSxS of the version 6 assembly, which exports
    SetWindowSubclass, RemoveWindowSubclass and DefSubclassProc by name, and reports version 6
    (DllGetVersion) where it is another file than the system directory's;
  - without a manifest (comctl32_fallback_plain.exe): the system directory's copy by its full
    path, which reports version 5.
Wine 8 puts the same comctl32, which reports 5.81, in both places; there the folder it came
from is what tells the two loads apart.
Each runs in a folder of its own with planted.dll beside it as comctl32.dll, and Wine told to
prefer a native comctl32 in these processes (WINEDLLOVERRIDES, so the shared prefix keeps its
settings); bare_load.exe shows first that a bare-name load there takes the planted file. The
planted file must never load: the bare name is given only where the activation context resolves
it in WinSxS, before any folder is searched.
"""
import filecmp
import os
import shutil
import subprocess

import wine_scenario
from planted_dlls_wine import MARKER, markers
from wine_scenario import expect, named, probe_file

DLL = 'comctl32.dll'
SYSTEM_COPY = 'C:\\windows\\system32\\' + DLL
SUBCLASS_FUNCTIONS = ('SetWindowSubclass', 'RemoveWindowSubclass', 'DefSubclassProc')


def environment(session):
    env = session.env()
    env['WINEDLLOVERRIDES'] += ';comctl32=n,b'
    return env


def run(session, exe, *args):
    done = subprocess.run([session.build.loader, exe, *args], env=environment(session),
                          capture_output=True, timeout=120, check=False)
    return done.returncode, done.stdout.decode('utf-8', errors='replace')


def planted_folder(session, name):
    """A folder of its own with planted.dll as comctl32.dll, shown to take a bare-name load."""
    folder = os.path.join(session.work_dir, 'comctl32-fallback', name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(probe_file(session, 'planted.dll'), os.path.join(folder, DLL))
    bare_load = shutil.copy(probe_file(session, 'bare_load.exe'), folder)
    code, _ = run(session, bare_load, DLL)
    found = markers(folder)
    expect(found == [DLL], 'a bare-name load of %s beside the planted one left markers %s (exit '
           'code %d): the planted DLL would not be found' % (DLL, found, code))
    os.remove(os.path.join(folder, DLL + MARKER))
    os.remove(bare_load)
    return folder


def version(facts):
    expect('version' in facts, 'no version (DllGetVersion)')
    return tuple(int(n) for n in facts['version'].split('.'))


def host_path(session, path):
    """Where a C:\\ path of the prefix lies on this machine (Wine keeps the names' case)."""
    expect(path.lower().startswith('c:\\'), 'not on drive C: %s' % path)
    return os.path.join(session.prefix, 'drive_c', *path[3:].split('\\'))


def from_winsxs_version_6(session, facts):
    path = facts['path']
    folder = path.lower().split('\\')[-2]
    expect('\\winsxs\\' in path.lower() and 'common-controls' in folder and '_6.' in folder,
           'loaded from %s, not version 6 in WinSxS' % path)
    missing = [f for f in SUBCLASS_FUNCTIONS if facts.get(f) != 'exported']
    expect(not missing, 'not exported by name: %s' % ', '.join(missing))
    # Wine 8 ships one comctl32, which reports 5.81, under both names; only where the two files
    # differ, as on Windows, does DllGetVersion tell them apart.
    system_copy = host_path(session, SYSTEM_COPY)
    if filecmp.cmp(host_path(session, path), system_copy, shallow=False):
        print('version %s: the same file as %s, so the folder alone says version 6'
              % (facts['version'], SYSTEM_COPY))
        return
    expect(version(facts)[0] == 6, 'version %s, not 6' % facts['version'])


def from_system_directory(_, facts):
    path = facts['path']
    expect(path.lower() == SYSTEM_COPY.lower(),
           'loaded from %s, not by its full path in the system directory' % path)
    expect(version(facts)[0] == 5, 'version %s, not the system directory\'s 5' % facts['version'])


def fallback_load(exe_name, check):
    """Runs `exe_name` from a planted folder; `check(session, facts)` judges what it printed."""
    def scenario(session):
        folder = planted_folder(session, exe_name[:-len('.exe')])
        exe = shutil.copy(probe_file(session, exe_name), folder)
        code, output = run(session, exe)
        print(output.strip())
        found = markers(folder)
        expect(not found, 'the planted %s was loaded' % ', '.join(found))
        expect(code == 0, '%s ended with code %d' % (exe_name, code))
        facts = dict(line.split('=', 1) for line in output.splitlines() if '=' in line)
        expect('path' in facts, 'no path in the output')
        check(session, facts)
    return scenario


SCENARIOS = (
    named('with_the_manifest', fallback_load('comctl32_fallback.exe', from_winsxs_version_6)),
    named('without_a_manifest',
          fallback_load('comctl32_fallback_plain.exe', from_system_directory)),
)


if __name__ == '__main__':
    wine_scenario.main(SCENARIOS, SCENARIOS)
