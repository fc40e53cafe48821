#!/usr/bin/python3
"""Prints every test of the last ctest run that did not run, with its reason: a skipped test
shows in ctest's summary only as "Skipped", its reason sits in its output.

Usage: print_skips.py BUILD_DIR
Reads BUILD_DIR/Testing/junit.xml, which the test presets write. The reason is what the test
printed about skipping (a line that says SKIP), else the last line it printed.
"""
import os
import sys
import xml.etree.ElementTree as ElementTree


def skip_reason(output, fallback):
    lines = [line.strip() for line in (output or '').splitlines() if line.strip()]
    said = [line for line in lines if 'skip' in line.lower()]
    return ' / '.join(said) if said else (lines[-1] if lines else fallback)


def skipped_tests(junit_path):
    """(name, reason) of each test that was skipped, disabled or not run."""
    found = []
    for case in ElementTree.parse(junit_path).getroot().iter('testcase'):
        skipped = case.find('skipped')
        if skipped is None and case.get('status') not in ('notrun', 'disabled'):
            continue
        fallback = skipped.get('message', '') if skipped is not None else case.get('status')
        output = case.findtext('system-out')
        found.append((case.get('name'), skip_reason(output, fallback)))
    return found


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    junit = os.path.join(argv[1], 'Testing', 'junit.xml')
    if not os.path.exists(junit):
        print('no test results at %s' % junit)
        return 0
    skipped = skipped_tests(junit)
    if skipped:
        print('%d test(s) of %s did not run:' % (len(skipped), argv[1]))
        for name, reason in skipped:
            print('  %s: %s' % (name, reason))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
