#!/usr/bin/python3
"""Prints every test of the last ctest run that did not run, with its reason, and checks each
against the allow-list: a skipped test shows in ctest's summary only as "Skipped", its reason
sits in its output.

Usage: print_skips.py BUILD_DIR [ALLOW_LIST]
Reads BUILD_DIR/Testing/junit.xml, which the test presets write. The reason is what the test
printed about skipping (the lines that say SKIP), else the last line it printed. ALLOW_LIST
(tests/allowed_skips.txt by default) names each test that may skip and what its reason must
say. Under CI=true a skip it does not allow makes the exit code 1; elsewhere it is only named.
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

DEFAULT_ALLOW_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..',
                                  'allowed_skips.txt')


def reason_lines(output, fallback):
    """The lines of a test's output that give its reason to skip."""
    lines = [line.strip() for line in (output or '').splitlines() if line.strip()]
    said = [line for line in lines if 'skip' in line.lower()]
    return said or ([lines[-1]] if lines else [fallback])


def skips(junit_path):
    """(name, reason lines) of each test that was skipped, disabled or not run."""
    found = []
    for case in ElementTree.parse(junit_path).getroot().iter('testcase'):
        skipped = case.find('skipped')
        if skipped is None and case.get('status') not in ('notrun', 'disabled'):
            continue
        fallback = skipped.get('message', '') if skipped is not None else case.get('status')
        found.append((case.get('name'), reason_lines(case.findtext('system-out'), fallback)))
    return found


def skipped_tests(junit_path):
    """(name, reason) of each test that was skipped, disabled or not run."""
    return [(name, ' / '.join(lines)) for name, lines in skips(junit_path)]


class AllowListError(Exception):
    pass


def read_allow_list(path):
    """{test name: [compiled reason patterns]} from the allow-list file."""
    allowed = {}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            parts = line.split(None, 1)
            if len(parts) != 2:
                raise AllowListError('%s:%d: a test name and a reason pattern, not %r'
                                     % (path, number, line))
            try:
                pattern = re.compile(parts[1])
            except re.error as error:
                raise AllowListError('%s:%d: %s' % (path, number, error)) from None
            allowed.setdefault(parts[0], []).append(pattern)
    return allowed


def is_allowed(allowed, name, lines):
    """Whether the allow-list lets test `name` skip with these reason lines."""
    return any(p.search(line) for p in allowed.get(name, []) for line in lines)


def report(build_dir, allowed, strict, out=sys.stdout):
    """Prints the skips of `build_dir` and those not allowed; the exit code."""
    junit = os.path.join(build_dir, 'Testing', 'junit.xml')
    if not os.path.exists(junit):
        print('no test results at %s' % junit, file=out)
        return 0
    found = skips(junit)
    if not found:
        return 0
    print('%d test(s) of %s did not run:' % (len(found), build_dir), file=out)
    for name, lines in found:
        print('  %s: %s' % (name, ' / '.join(lines)), file=out)
    refused = [(name, lines) for name, lines in found if not is_allowed(allowed, name, lines)]
    if not refused:
        return 0
    print('%d of them not allowed by tests/allowed_skips.txt (a test it does not name, or '
          'another reason)%s:' % (len(refused), '' if strict else ' (a failure under CI=true)'),
          file=out)
    for name, lines in refused:
        print('  NOT ALLOWED %s: %s' % (name, ' / '.join(lines)), file=out)
    return 1 if strict else 0


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__)
    try:
        allowed = read_allow_list(argv[2] if len(argv) == 3 else DEFAULT_ALLOW_LIST)
    except (OSError, AllowListError) as error:
        print('the allow-list of skips cannot be read: %s' % error)
        return 1
    return report(argv[1], allowed, os.environ.get('CI') == 'true')


if __name__ == '__main__':
    sys.exit(main(sys.argv))
