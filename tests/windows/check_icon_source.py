#!/usr/bin/python3
"""The committed icon is what its script draws: nobody edited one without the other.

Usage: check_icon_source.py <make_icon.py> <tallyfox2.ico>
"""
import importlib.util
import sys

spec = importlib.util.spec_from_file_location('make_icon', sys.argv[1])
make_icon = importlib.util.module_from_spec(spec)
spec.loader.exec_module(make_icon)
with open(sys.argv[2], 'rb') as f:
    committed = f.read()
drawn = make_icon.icon_bytes()
if committed != drawn:
    print('FAILED: %s differs from what %s draws; run the script again' % (sys.argv[2], sys.argv[1]))
    sys.exit(1)
print('%s: %d bytes, as drawn' % (sys.argv[2], len(committed)))
