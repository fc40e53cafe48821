#!/usr/bin/python3
"""Checks the controls' rectangles in an accessible tree, as atspi_tool.py prints it.

Usage: check_control_extents.py TREE_FILE
Each control must lie where the layout puts it: x, y and height exactly; the width exactly too,
except that a radio button or the check box may be wider, for its text, up to the next control
to its right or the client area's edge. Exit code 1 with every difference listed.
"""
import re
import sys

import program_map

# The map of the program, and the role each class has on AT-SPI.
PROGRAM = program_map.load()
ROLES = {'TRadioButton': 'radio button', 'TCheckBox': 'check box', 'TButton': 'push button'}


def expected_layout():
    """(role, name or None for any): ((x, y, width, height), right edge it may widen up to, or
    None), for every control, the list's items and the labels that show a text at start-up."""
    layout = {}
    for control in PROGRAM.controls.values():
        if control.cls in ROLES:
            layout[(ROLES[control.cls], control.text)] = (control.rect, control.widening_limit)
        elif control.cls == 'TListBox':
            layout[('list', None)] = (control.rect, None)  # any name
            for item, rect in zip(control.items, control.item_rects):
                layout[('list item', item)] = (rect, None)
        elif control.cls == 'TLabel' and control.text:
            layout[('label', control.text)] = (control.rect, None)
    return layout


LAYOUT = expected_layout()
LINE = re.compile(r'^\s*(?P<role>[a-z ]+) "(?P<name>[^"]*)" \[[^]]*\]\s*@(?P<x>-?\d+),(?P<y>-?\d+) '
                  r'(?P<w>\d+)x(?P<h>\d+)')


def main(path):
    found = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            m = LINE.match(line)
            if not m:
                continue
            for key in ((m['role'], m['name']), (m['role'], None)):
                if key in LAYOUT and key not in found:
                    found[key] = tuple(int(m[k]) for k in 'xywh')
    problems = []
    for key, ((x, y, w, h), limit) in LAYOUT.items():
        if key not in found:
            problems.append('%s "%s" is not in the tree' % (key[0], key[1] or '(any name)'))
            continue
        gx, gy, gw, gh = found[key]
        fits = (gx, gy, gh) == (x, y, h) and (
            gw == w if limit is None else w <= gw and gx + gw <= limit)
        if not fits:
            problems.append('%s "%s" at %d,%d %dx%d; the layout gives %d,%d %dx%d%s' % (
                key[0], key[1] or '(any name)', gx, gy, gw, gh, x, y, w, h,
                '' if limit is None else ', widening up to %d' % limit))
    for p in problems:
        print(p)
    if not problems:
        print('%d controls where the layout puts them' % len(LAYOUT))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
