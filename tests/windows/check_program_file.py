#!/usr/bin/python3
"""Reads the 32-bit program file back and checks its headers and every resource.

Usage: check_program_file.py <tallyfox2.exe> <form1.json> <form1_windows.json> <tallyfox2.ico>
Prints one line per failed check and exits 1 if there was any.
"""
import json
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET

import pefile

MAX_SIZE = 300 * 1000
# The only imports: Windows' known DLLs (the KnownDLLs of every version from 6.0 on), which
# Windows maps from its own copies before any folder is searched. An import of any other DLL is
# searched for in the program's folder first, before the program's first instruction; those
# (comctl32 included) are loaded at run time from the system directory.
KNOWN_DLLS = {'kernel32.dll', 'user32.dll', 'gdi32.dll', 'msvcrt.dll', 'advapi32.dll', 'ole32.dll',
              'oleaut32.dll', 'shell32.dll', 'shlwapi.dll', 'rpcrt4.dll', 'comdlg32.dll'}
RT_ICON, RT_RCDATA, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 10, 14, 16, 24
LANG_NEUTRAL, LANG_EN_US = 0, 1033
STANDARD_PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
SUPPORTED_OS = [
    '{e2011457-1546-43c5-a5fe-008deee3d3f0}',  # Vista
    '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}',  # 7
    '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}',  # 8
    '{1f676c76-80e1-4239-95bb-83d0f6d0da78}',  # 8.1
    '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}',  # 10
]
VERSION_STRINGS = [
    ('CompanyName', 'brindlewren'), ('FileDescription', 'tallyfox2'), ('FileVersion', '2.0.0.0'),
    ('ProgramID', 'com.brindlewren.tallyfox2'), ('ProductName', 'tallyfox2'),
    ('ProductVersion', '1.0.0.0'),
]

STYLES = [('WIN7STYLE', 'win7.json', 'Windows 7'), ('WIN8STYLE', 'win8.json', 'Windows 8'),
          ('WIN10STYLE', 'win10.json', 'Windows 10'), ('WIN11STYLE', 'win11.json', 'Windows 11')]
STYLE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'app', 'windows',
                         'styles')

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def resources(pe):
    """{(type, name or id, language): bytes} for every resource in the file."""
    found = {}
    directory = getattr(pe, 'DIRECTORY_ENTRY_RESOURCE', None)
    for rtype in directory.entries if directory else []:
        for entry in rtype.directory.entries:
            name = str(entry.name) if entry.name is not None else entry.id
            for lang in entry.directory.entries:
                data = pe.get_data(lang.data.struct.OffsetToData, lang.data.struct.Size)
                found[(rtype.id, name, lang.id)] = data
    return found


def check_headers(pe, size):
    check(size < MAX_SIZE, 'file is %d bytes, not under %d' % (size, MAX_SIZE))
    check(pe.FILE_HEADER.Machine == 0x14C, 'machine 0x%x is not i386' % pe.FILE_HEADER.Machine)
    check(pe.OPTIONAL_HEADER.Magic == 0x10B, 'not a PE32 (32-bit) file')
    check(pe.OPTIONAL_HEADER.Subsystem == 2, 'subsystem %d is not GUI' % pe.OPTIONAL_HEADER.Subsystem)
    opt = pe.OPTIONAL_HEADER
    versions = (opt.MajorOperatingSystemVersion, opt.MinorOperatingSystemVersion,
                opt.MajorSubsystemVersion, opt.MinorSubsystemVersion)
    check(versions == (6, 0, 6, 0), 'OS/subsystem versions %r, not 6.0' % (versions,))
    flags = opt.DllCharacteristics
    for bit, name in ((0x40, 'DYNAMIC_BASE'), (0x100, 'NX_COMPAT'), (0x8000, 'TERMINAL_SERVER_AWARE')):
        check(flags & bit, '%s not set' % name)
    check(not pe.FILE_HEADER.Characteristics & 0x1, 'relocations stripped')
    sections = [s.Name.rstrip(b'\0') for s in pe.sections]
    check(b'.reloc' in sections, 'no .reloc section')
    reloc = opt.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY['IMAGE_DIRECTORY_ENTRY_BASERELOC']]
    check(reloc.Size > 0, 'empty relocation table')
    dlls = {i.dll.decode().lower() for i in getattr(pe, 'DIRECTORY_ENTRY_IMPORT', [])}
    check(dlls and dlls <= KNOWN_DLLS, 'imports of DLLs that are not known DLLs: %s'
          % sorted(dlls - KNOWN_DLLS))
    check(not hasattr(pe, 'DIRECTORY_ENTRY_DELAY_IMPORT'), 'delay-loaded imports')


def check_manifest(text):
    check(text.startswith(b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'),
          'manifest declaration: %r' % text[:60])
    root = ET.fromstring(text)
    v1, v3 = '{urn:schemas-microsoft-com:asm.v1}', '{urn:schemas-microsoft-com:asm.v3}'
    ws2005 = '{http://schemas.microsoft.com/SMI/2005/WindowsSettings}'
    ws2016 = '{http://schemas.microsoft.com/SMI/2016/WindowsSettings}'
    compat = '{urn:schemas-microsoft-com:compatibility.v1}'
    check(root.tag == v1 + 'assembly', 'manifest root %s' % root.tag)
    dpi_aware = root.find('.//%sdpiAware' % ws2005)
    check(dpi_aware is not None and dpi_aware.text == 'true/pm', 'dpiAware is not "true/pm"')
    awareness = root.find('.//%sdpiAwareness' % ws2016)
    check(awareness is not None and awareness.text == 'PerMonitorV2', 'dpiAwareness is not PerMonitorV2')
    ids = [e.attrib for e in root.findall('%sdependency/%sdependentAssembly/%sassemblyIdentity'
                                          % (v1, v1, v1))]
    expected = {'type': 'win32', 'name': 'Microsoft.Windows.Common-Controls', 'version': '6.0.0.0',
                'publicKeyToken': '6595b64144ccf1df', 'language': '*', 'processorArchitecture': '*'}
    check(ids == [expected], 'dependent assemblies %r' % ids)
    level = root.find('.//%srequestedExecutionLevel' % v3)
    check(level is not None and level.attrib == {'level': 'asInvoker', 'uiAccess': 'false'},
          'requestedExecutionLevel %r' % (None if level is None else level.attrib))
    oses = [e.attrib.get('Id') for e in root.findall('.//%ssupportedOS' % compat)]
    check(oses == SUPPORTED_OS, 'supportedOS %r' % oses)


def check_version(pe):
    fixed = pe.VS_FIXEDFILEINFO[0]
    fields = (fixed.FileVersionMS, fixed.FileVersionLS, fixed.ProductVersionMS,
              fixed.ProductVersionLS, fixed.FileFlagsMask, fixed.FileFlags, fixed.FileOS,
              fixed.FileType, fixed.FileSubtype, fixed.FileDateMS, fixed.FileDateLS)
    check(fields == (0x20000, 0, 0x10000, 0, 0x3F, 0, 4, 1, 0, 0, 0),
          'fixed version fields %r' % (fields,))
    tables, translations = [], []
    for info in pe.FileInfo[0]:
        if info.Key == b'StringFileInfo':
            tables += info.StringTable
        elif info.Key == b'VarFileInfo':
            translations += [v for var in info.Var for v in var.entry.values()]
    check([t.LangID for t in tables] == [b'040904E4'],
          'string tables %r' % [t.LangID for t in tables])
    if tables:
        strings = [(k.decode(), v.decode()) for k, v in tables[0].entries.items()]
        check(strings == VERSION_STRINGS, 'version strings %r' % strings)
    check(translations == ['0x0409 0x04e4'], 'translations %r' % translations)


def check_icon(group, image, ico_file):
    check(len(group) == 6 + 14, 'icon group of %d bytes, not one entry' % len(group))
    reserved, kind, count = struct.unpack_from('<HHH', group, 0)
    check((reserved, kind, count) == (0, 1, 1), 'icon group header %r' % ((reserved, kind, count),))
    entry = struct.unpack_from('<BBBBHHIH', group, 6)
    check(entry == (32, 32, 16, 0, 1, 4, 744, 1), 'icon group entry %r' % (entry,))
    check(len(image) == 744, 'icon image of %d bytes' % len(image))
    header = struct.unpack_from('<IiiHHI', image, 0)
    check(header == (40, 32, 64, 1, 4, 0), 'icon bitmap header %r' % (header,))
    palette = [struct.unpack_from('<BBBB', image, 40 + 4 * i) for i in range(16)]
    check([(r, g, b) for b, g, r, _ in palette] == STANDARD_PALETTE, 'icon palette is not standard')
    check(image[-128:] == bytes(128), 'icon mask is not all zero')
    check(image == ico_file[22:], 'icon image differs from %s' % ICO)


def check_layouts(found):
    for name, path, cls in (('TFORM1', MASTER, 'TForm1'), ('TFORM1_WINDOWS', VIEW, 'TForm1_Windows')):
        data = found.get((RT_RCDATA, name, LANG_NEUTRAL))
        if not check(data is not None, 'no language-neutral RCDATA %s' % name):
            continue
        with open(path, 'rb') as f:
            check(data == f.read(), 'RCDATA %s differs from %s' % (name, path))
        check(json.loads(data.decode('utf-8')).get('class') == cls, 'RCDATA %s is not %s' % (name, cls))


def is_number(value, low, high):
    return isinstance(value, (int, float)) and not isinstance(value, bool) and low <= value <= high


def check_style(name, data, expected_name):
    """The style data as the program reads it: every field there, of its type and range."""
    try:
        style = json.loads(data.decode('utf-8'))
    except (UnicodeDecodeError, ValueError) as error:
        check(False, 'RCDATA %s is not JSON: %s' % (name, error))
        return
    if not check(isinstance(style, dict) and set(style) == {'style', 'font', 'check_mark', 'list'},
                 'RCDATA %s entries %r' % (name, sorted(style) if isinstance(style, dict) else style)):
        return
    check(style['style'] == expected_name, 'RCDATA %s is style %r' % (name, style['style']))
    font = style['font']
    if check(isinstance(font, dict) and set(font) == {'families', 'size', 'weight', 'color'},
             'RCDATA %s font %r' % (name, font)):
        families = font['families']
        check(isinstance(families, list) and families and
              all(isinstance(f, str) and 0 < len(f) < 32 for f in families),
              'RCDATA %s font families %r' % (name, families))
        check(is_number(font['size'], 1, 200), 'RCDATA %s font size %r' % (name, font['size']))
        check(font['weight'] in ('Regular', 'Bold'), 'RCDATA %s weight %r' % (name, font['weight']))
        check(isinstance(font['color'], str) and re.fullmatch('#[0-9A-Fa-f]{8}', font['color']),
              'RCDATA %s colour %r' % (name, font['color']))
    for group, fields in (('check_mark', {'size', 'gap', 'text_indent'}),
                          ('list', {'frame_width', 'item_padding'})):
        values = style[group]
        if check(isinstance(values, dict) and set(values) == fields,
                 'RCDATA %s %s %r' % (name, group, values)):
            for field, value in values.items():
                check(is_number(value, 0, 100), 'RCDATA %s %s.%s %r' % (name, group, field, value))


def check_styles(found):
    for name, file_name, expected_name in STYLES:
        data = found.get((RT_RCDATA, name, LANG_EN_US))
        if not check(data is not None, 'no RCDATA %s of language 1033' % name):
            continue
        with open(os.path.join(STYLE_DIR, file_name), 'rb') as f:
            check(data == f.read(), 'RCDATA %s differs from styles/%s' % (name, file_name))
        check_style(name, data, expected_name)


if __name__ == '__main__':
    EXE, MASTER, VIEW, ICO = sys.argv[1:5]
    with open(EXE, 'rb') as f:
        file_bytes = f.read()
    with open(ICO, 'rb') as f:
        ico_bytes = f.read()
    pe = pefile.PE(data=file_bytes)
    check_headers(pe, len(file_bytes))
    found = resources(pe)
    expected_keys = {(RT_RCDATA, 'TFORM1', LANG_NEUTRAL), (RT_RCDATA, 'TFORM1_WINDOWS', LANG_NEUTRAL),
                     (RT_GROUP_ICON, 'MAINICON', LANG_EN_US), (RT_ICON, 1, LANG_EN_US),
                     (RT_VERSION, 1, LANG_EN_US), (RT_MANIFEST, 1, LANG_EN_US)}
    expected_keys |= {(RT_RCDATA, name, LANG_EN_US) for name, _, _ in STYLES}
    check(set(found) == expected_keys, 'resources %r, expected %r'
          % (sorted(found, key=str), sorted(expected_keys, key=str)))
    check_layouts(found)
    check_styles(found)
    if (RT_MANIFEST, 1, LANG_EN_US) in found:
        check_manifest(found[(RT_MANIFEST, 1, LANG_EN_US)])
    check_version(pe)
    if (RT_GROUP_ICON, 'MAINICON', LANG_EN_US) in found and (RT_ICON, 1, LANG_EN_US) in found:
        check_icon(found[(RT_GROUP_ICON, 'MAINICON', LANG_EN_US)], found[(RT_ICON, 1, LANG_EN_US)],
                   ico_bytes)
    imports = sorted(i.dll.decode().lower() for i in getattr(pe, 'DIRECTORY_ENTRY_IMPORT', []))
    print('%s: %d bytes, imports %s' % (EXE, len(file_bytes), ' '.join(imports)))
    for failure in failures:
        print('FAILED:', failure)
    sys.exit(1 if failures else 0)
