#!/usr/bin/python3
"""Packs the browser program's folder into tallyfox2-web-VERSION.zip, the same bytes from every
build of the same commit: entries sorted, every date SOURCE_DATE_EPOCH's, fixed permissions, no
extra fields, with the notices and the licences of what it holds.

usage: make_web_zip.py SITE_DIR NOTICES.txt OUT.zip
"""
import os
import sys
import time
import zipfile

NOTICE_FILES = {
    'notices/emscripten-copyright.txt': '/usr/share/doc/emscripten/copyright',
    'notices/rapidjson-copyright.txt': '/usr/share/doc/rapidjson-dev/copyright',
}


def entries(site, notices):
    found = {}
    for folder, _, files in os.walk(site):
        for name in files:
            path = os.path.join(folder, name)
            found[os.path.relpath(path, site).replace(os.sep, '/')] = path
    found['NOTICES.txt'] = notices
    found.update(NOTICE_FILES)
    return sorted(found.items())


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    site, notices, out = argv[1:]
    epoch = int(os.environ.get('SOURCE_DATE_EPOCH', '315532800'))
    # ZIP dates start in 1980 and count even seconds.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(out, 'w') as archive:
        for name, path in entries(site, notices):
            info = zipfile.ZipInfo('tallyfox2-web/' + name, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = 0o100644 << 16
            with open(path, 'rb') as f:
                archive.writestr(info, f.read(), compresslevel=9)


if __name__ == '__main__':
    main(sys.argv)
