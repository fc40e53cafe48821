#!/usr/bin/python3
"""No DLL from the program's folder: DLLs planted beside a copy of the program are never loaded.

Usage: planted_dlls_wine.py <win32|win64> <tallyfox2.exe> <probe.exe> <work dir> [scenario ...]
(tests/windows/wine_scenario.py; planted.dll, bare_load.exe and msaa_probe.exe are taken from
beside the probe.)

A copy of the program goes into a folder of its own, with planted.dll beside it under the name
of every DLL the program imports or names (its import table, and every "*.dll" text in the
file: the DLLs it loads at run time). A planted DLL that is loaded leaves a marker file and
refuses to load. Wine is told to prefer a native DLL for those names, so that its loader, like
Windows', takes a DLL of that name from the program's folder when anything searches there;
bare_load.exe shows first that it does. Then the program runs three times under Wine's loader
trace (+loaddll), each through a timed run (so that the announcements start) to おわる: with no
client of assistive technology, when nothing of it may load; with a client that asks after
the start (the MSAA probe asks the window for its objects); and with a screen reader running
that has not asked (Windows' screen-reader flag set). The last two must set up UI Automation
and the accessible names. No marker may appear, and every DLL the program's process loads
must come from Windows' folders.

Names that are planted but get no native-first setting, and why:
  - Windows' known DLLs (KNOWN_DLLS): Windows maps them from its own copies and never
    searches a folder for them. Wine's loader does search, and told native-first for one of
    them it takes the planted file before the program's first instruction (kernel32.dll: the
    process ends with code 122). Wine reports the builtin it loads under the path where it
    found a file of that name, so for these a planted path may show, as builtin.
The program imports nothing else: comctl32.dll and uxtheme.dll (which comctl32 loads while it
initialises) are loaded at run time from the system directory, so both are planted native-first
and neither may load from the folder. The common controls must be version 6, from WinSxS, as
the program's manifest asks.
"""
import glob
import os
import re
import shutil
import subprocess
import tempfile

import pefile

import wine_scenario
from run_under_wine import BUTTON1_AT, BUTTON2_AT, LABEL6
from wine_scenario import expect, named, probe_file

KNOWN_DLLS = {'ntdll.dll', 'kernel32.dll', 'user32.dll', 'gdi32.dll', 'msvcrt.dll', 'ole32.dll',
              'oleaut32.dll', 'advapi32.dll', 'shell32.dll', 'shlwapi.dll', 'rpcrt4.dll'}
# What a client of assistive technology needs; none of it may load before one asks.
ASSISTIVE_DLLS = {'oleacc.dll', 'oleaut32.dll', 'uiautomationcore.dll'}
MARKER = '.loaded'
SCREEN_READER_KEY = r'HKCU\Control Panel\Accessibility\Blind Access'
LOADED = re.compile(r'^([0-9a-f]+):trace:loaddll:build_module Loaded L"(.*)" at \S+: (\w+)')


def dll_names(exe, system_dir):
    """Every DLL the program imports, and every DLL name it carries as text."""
    pe = pefile.PE(exe, fast_load=True)
    pe.parse_data_directories()
    names = {entry.dll.decode().lower() for entry in getattr(pe, 'DIRECTORY_ENTRY_IMPORT', [])}
    data = open(exe, 'rb').read()
    texts = [t.decode('utf-16-le') for t in
             re.findall(rb'(?:[\w.-]\x00){1,60}\.\x00d\x00l\x00l\x00', data, re.I)]
    texts += [t.decode() for t in re.findall(rb'[\w.-]{1,60}\.dll', data, re.I)]
    system = {n.lower() for n in os.listdir(system_dir)}
    for text in texts:
        # A text may run on from the one before it ("_M_create" + NUL + "uxtheme.dll" reads as
        # "euxtheme.dll" in UTF-16): the longest ending that names a system DLL is the name.
        text = text.lower()
        endings = [text[i:] for i in range(len(text)) if text[i:] in system]
        names.add(endings[0] if endings else text)
    return sorted(names)


def plant(folder, exe, planted_dll, names):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    copy = os.path.join(folder, os.path.basename(exe))
    shutil.copy(exe, copy)
    for name in names:
        shutil.copy(planted_dll, os.path.join(folder, name))
    return copy


def markers(folder):
    return sorted(os.path.basename(m)[:-len(MARKER)] for m in glob.glob(folder + '/*' + MARKER))


def prefer_native(session, names):
    for name in names:
        session.run_wine_tool('reg', 'add', r'HKCU\Software\Wine\DllOverrides',
                              '/v', name[:-len('.dll')], '/d', 'native,builtin', '/f')


def show_planting_works(session, folder, bare_load, name):
    """A bare-name load from the planted folder must take the planted DLL, or this proves nothing."""
    copy = os.path.join(folder, 'bare_load.exe')
    shutil.copy(bare_load, copy)
    done = subprocess.run([session.build.loader, copy, name], env=session.env(), timeout=120,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    found = markers(folder)
    expect(found == [name], 'a bare-name load of %s beside the planted DLLs left markers %s '
           '(exit code %d): the planted DLLs would not be found' % (name, found, done.returncode))
    print('control: a bare-name load of %s took the planted one (exit code %d)'
          % (name, done.returncode))
    os.remove(os.path.join(folder, name + MARKER))
    os.remove(copy)


def program_loads(log_path, exe_copy):
    """(path, builtin or native) of every DLL the program's own process loaded."""
    loads, pid = [], None
    with open(log_path, encoding='utf-8', errors='replace') as log:
        for line in log:
            found = LOADED.match(line)
            if not found:
                continue
            line_pid, path, kind = found.group(1), found.group(2).replace('\\\\', '\\'), found.group(3)
            if pid is None and path.lower().endswith('\\' + os.path.basename(exe_copy).lower()):
                pid = line_pid
            if line_pid == pid:
                loads.append((path, kind))
    expect(pid is not None, 'the loader trace shows no start of the program')
    return loads


def check_loads(loads, folder_name, allowed_builtin_names):
    """Every load from Windows' folders; from the program's folder only the program itself, or a
    builtin that Wine reports under a planted file's path."""
    names = set()
    for path, kind in loads:
        name = path.split('\\')[-1].lower()
        names.add(name)
        in_folder = ('\\%s\\' % folder_name).lower() in path.lower()
        if in_folder and name.endswith('.exe'):
            continue
        if in_folder:
            expect(kind == 'builtin' and name in allowed_builtin_names,
                   'the program loaded %s (%s) from its own folder' % (path, kind))
            print('  %s: Wine\'s own %s, reported under the planted file\'s path' % (name, kind))
            continue
        expect(path.lower().startswith('c:\\windows\\'), 'the program loaded %s' % path)
    return names


def check_common_controls(loads):
    """comctl32 loaded, and every copy of it version 6 from WinSxS, never the system
    directory's older one."""
    paths = [path for path, _ in loads if path.lower().endswith('\\comctl32.dll')]
    expect(paths, 'the common controls were never loaded')
    for path in paths:
        folder = path.lower().split('\\')[-2]
        expect('\\winsxs\\' in path.lower() and 'common-controls' in folder and '_6.' in folder,
               'the common controls came from %s, not version 6 in WinSxS' % path)
    print('  the common controls: %s' % ', '.join(paths))


def set_screen_reader_flag(session, on):
    """What SPI_GETSCREENREADER answers in programs started from now on (Wine keeps it here)."""
    session.run_wine_tool('reg', 'add', SCREEN_READER_KEY, '/v', 'On', '/d', '1' if on else '0',
                          '/f')


def problem_number(state):
    """k of the status line k/N (the end-of-set text may follow), or 0 before the first."""
    head = state.text(LABEL6).split('/')[0]
    return int(head) if head.isdigit() else 0


def finish_timed_run(session, state):
    session.click(state, *BUTTON1_AT)
    # The status line only counts up during the run: once at 2/N or beyond, it stays there.
    session.wait_for('the second problem of a timed run', lambda s: problem_number(s) >= 2, 60)
    session.click(state, *BUTTON2_AT)
    code = session.wait_exit()
    expect(code == 0, 'exit code %d after おわる' % code)


# What the set-up planted, for the runs after it.
PLANTED = {}


def plant_and_show_it_works(session):
    exe = session.build.exe
    names = dll_names(exe, os.path.join(session.prefix, 'drive_c', 'windows', 'system32'))
    native_first = [n for n in names if n not in KNOWN_DLLS]
    print('planted:', ' '.join(names))
    print('native first:', ' '.join(native_first))
    expect(native_first, 'no DLL name to plant with a native-first setting')
    folder = os.path.join(session.work_dir, 'planted')
    PLANTED['folder'] = folder
    PLANTED['exe'] = plant(folder, exe, probe_file(session, 'planted.dll'), names)
    prefer_native(session, native_first)
    show_planting_works(session, folder, probe_file(session, 'bare_load.exe'), native_first[0])


def timed_run_loads_nothing_planted(client_asks, screen_reader):
    """A timed run of the planted copy; with `client_asks` the MSAA probe asks the window for
    its objects, with `screen_reader` Windows' screen-reader flag is set."""
    def scenario(session):
        folder, exe_copy = PLANTED['folder'], PLANTED['exe']
        set_screen_reader_flag(session, screen_reader)
        with tempfile.NamedTemporaryFile('w+', suffix='.log', dir=session.work_dir) as log:
            state, _ = session.start(exe_copy, wine_debug='+loaddll', log=log)
            if client_asks:
                subprocess.run([session.build.loader, probe_file(session, 'msaa_probe.exe')],
                               env=session.env(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=120, check=False)
            finish_timed_run(session, state)
            log.flush()
            loads = program_loads(log.name, exe_copy)
        found = markers(folder)
        expect(not found, 'planted DLLs were loaded: %s' % ', '.join(found))
        loaded = check_loads(loads, os.path.basename(folder), KNOWN_DLLS)
        check_common_controls(loads)
        print('  %d DLLs, none planted: %s' % (len(loaded), ' '.join(sorted(loaded))))
        if client_asks or screen_reader:
            expect('uiautomationcore.dll' in loaded and 'oleacc.dll' in loaded,
                   'UI Automation and the accessible names were not set up')
        else:
            early = sorted(loaded & ASSISTIVE_DLLS)
            expect(not early, 'loaded with no client asking: %s' % ', '.join(early))
    return scenario


SCENARIOS = (
    named('with_no_client', timed_run_loads_nothing_planted(False, False)),
    named('with_a_client_that_asks', timed_run_loads_nothing_planted(True, False)),
    named('with_a_screen_reader_that_has_not_asked', timed_run_loads_nothing_planted(False, True)),
)


if __name__ == '__main__':
    wine_scenario.main(SCENARIOS, setup=plant_and_show_it_works,
                       teardown=lambda session: set_screen_reader_flag(session, False))
