#!/usr/bin/python3
"""print_skips.py names every test that did not run, with the reason it printed, and no other;
under CI=true it fails for a skip that the allow-list does not name with that reason."""
import io
import os
import sys
import tempfile

from print_skips import (DEFAULT_ALLOW_LIST, AllowListError, read_allow_list, report,
                         skipped_tests)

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
SKIPPED = [name for name, _ in EXPECTED]

# (what, allow-list, CI=true, exit code expected, the tests it must name as not allowed)
ALLOW_CASES = [
    ('every skip allowed', 'no_32bit ^SKIPPED: the 32-bit\nsilent ^last words$\n'
     'after_setup_failed Fixture\noff Disabled\n', True, 0, []),
    ('a listed test skipped for another reason', 'no_32bit ^SKIPPED: the 32-bit\n'
     'silent ^other words$\nafter_setup_failed Fixture\noff Disabled\n', True, 1, ['silent']),
    ('tests the list does not name', '# only one\nno_32bit cannot run here\n', True, 1,
     ['silent', 'after_setup_failed', 'off']),
    ('one test with two allowed reasons', 'no_32bit ^nothing\nno_32bit Exec format error$\n'
     'silent last\nafter_setup_failed Fixture\noff Disabled\n', True, 0, []),
    ('an empty list', '', True, 1, SKIPPED),
    ('not under CI: named, but no failure', '', False, 0, SKIPPED),
]
BAD_LISTS = [
    ('a name without a pattern', 'no_32bit\n'),
    ('a pattern that is no regular expression', 'no_32bit SKIPPED: (the\n'),
]


def write(directory, name, text):
    path = os.path.join(directory, name)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)
    return path


def main():
    failures = []
    with tempfile.TemporaryDirectory() as build:
        os.makedirs(os.path.join(build, 'Testing'))
        junit = write(os.path.join(build, 'Testing'), 'junit.xml', RESULTS)
        found = skipped_tests(junit)
        if found != EXPECTED:
            failures.append('got %r\nexpected %r' % (found, EXPECTED))
        for what, text, strict, code, refused in ALLOW_CASES:
            out = io.StringIO()
            got = report(build, read_allow_list(write(build, 'allowed.txt', text)), strict, out)
            named = sorted(line.split()[2].rstrip(':') for line in out.getvalue().splitlines()
                           if line.strip().startswith('NOT ALLOWED'))
            if got != code or named != sorted(refused):
                failures.append('%s: exit code %d, not allowed %r; expected %d, %r\n%s'
                                % (what, got, named, code, sorted(refused), out.getvalue()))
        for what, text in BAD_LISTS:
            try:
                read_allow_list(write(build, 'allowed.txt', text))
                failures.append('%s: read without an error' % what)
            except AllowListError:
                pass
    # The tree's own list reads, and allows no skip for a package that is not installed:
    # scripts/packages.txt installs every one the tests need.
    allowed = read_allow_list(DEFAULT_ALLOW_LIST)
    for name, patterns in allowed.items():
        for pattern in patterns:
            if 'install' in pattern.pattern.lower():
                failures.append('%s may skip for a missing package: %s' % (name, pattern.pattern))
    for failure in failures:
        print('FAILED:', failure)
    cases = 1 + len(ALLOW_CASES) + len(BAD_LISTS) + 1
    print('%d of %d cases right; the allow-list names %d tests'
          % (cases - len(failures), cases, len(allowed)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
