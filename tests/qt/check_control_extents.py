#!/usr/bin/python3
"""Checks the controls' rectangles in an accessible tree, as atspi_tool.py prints it.

Usage: check_control_extents.py TREE_FILE
Each control must lie where the layout puts it: x, y and height exactly; the width exactly too,
except that a radio button or the check box may be wider, for its text, up to the next control
to its right or the client area's edge. Exit code 1 with every difference listed.
"""
import re
import sys

# (role, name or None for any): ((x, y, width, height), right edge it may widen up to, or None)
LAYOUT = {
    ('radio button', 'たしざん１けた＋１けた'): ((24, 120, 160, 19), 201),
    ('radio button', 'たしざん２けた＋１けた'): ((201, 120, 161, 19), 377),
    ('radio button', 'やさしいひきざん'): ((24, 160, 136, 19), 201),
    ('radio button', 'ひきざん１けたをひく'): ((201, 160, 161, 19), 377),
    ('radio button', '九九'): ((24, 200, 120, 19), 201),
    ('radio button', '九九のはんたい'): ((201, 200, 120, 19), 377),
    ('check box', 'ばらばらのならびでだす'): ((87, 240, 210, 19), 377),
    ('push button', 'タイマーで'): ((208, 352, 89, 49), None),
    ('push button', 'おわる'): ((208, 280, 89, 49), None),
    ('push button', 'ひとつずつ'): ((208, 432, 89, 57), None),
    ('list', None): ((54, 280, 90, 210), None),  # any name; 105 high, drawn twice as tall
    # The items in the list's inner area, each twice its 19 units high.
    ('list item', '１びょうおき'): ((56, 284, 86, 38), None),
    ('list item', '２びょうおき'): ((56, 322, 86, 38), None),
    ('list item', '３びょうおき'): ((56, 360, 86, 38), None),
    ('list item', '４びょうおき'): ((56, 398, 86, 38), None),
    ('list item', '５びょうおき'): ((56, 436, 86, 38), None),
    ('label', '＋'): ((89, 24, 28, 25), None),
    ('label', '＝'): ((201, 24, 41, 25), None),
}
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
