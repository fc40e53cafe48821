#!/usr/bin/python3
"""print_skips.py names every test that did not run, with the reason it printed, and no other."""
import os
import sys
import tempfile

from print_skips import skipped_tests

RESULTS = '''<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="t" tests="5">
  <testcase name="ran" status="run"><system-out>all fine, nothing skipped here
</system-out></testcase>
  <testcase name="no_32bit" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/>
    <system-out>checking
SKIPPED: the 32-bit program cannot run here: Exec format error
</system-out></testcase>
  <testcase name="silent" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/>
    <system-out>last words
</system-out></testcase>
  <testcase name="after_setup_failed" status="notrun"><skipped message="Fixture dependency failed"/>
  </testcase>
  <testcase name="off" status="disabled"><system-out>Disabled</system-out></testcase>
</testsuite>
'''
EXPECTED = [
    ('no_32bit', 'SKIPPED: the 32-bit program cannot run here: Exec format error'),
    ('silent', 'last words'),
    ('after_setup_failed', 'Fixture dependency failed'),
    ('off', 'Disabled'),
]


def main():
    with tempfile.NamedTemporaryFile('w', suffix='.xml', delete=False) as f:
        f.write(RESULTS)
    try:
        found = skipped_tests(f.name)
    finally:
        os.unlink(f.name)
    if found != EXPECTED:
        print('FAILED: got %r\nexpected %r' % (found, EXPECTED))
        return 1
    print('ok: %d tests that did not run, each with its reason' % len(found))
    return 0


if __name__ == '__main__':
    sys.exit(main())
