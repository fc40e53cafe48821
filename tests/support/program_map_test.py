#!/usr/bin/python3
"""The map the build wrote (write_program_map.cpp) holds together: what every real-program test
clicks and compares against is only as good as it. One check per row; every failing row is
listed."""
import subprocess
import sys

import program_map

PROGRAM = program_map.load()


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


def list_items_inside_the_frame():
    problems = []
    for box in PROGRAM.of_class('TListBox'):
        if len(box.item_rects) != len(box.items) or not box.items:
            problems.append('%s: %d items, %d item rectangles'
                            % (box.name, len(box.items), len(box.item_rects)))
        for n, rect in enumerate(box.item_rects):
            x, y, w, h = rect
            bx, by, bw, _ = box.rect
            # Inside the frame, clear of it left and right; one under the other from the top.
            if not (x > bx and x + w < bx + bw and y > by and h > 0):
                problems.append('%s item %d at %r, the list at %r' % (box.name, n, rect, box.rect))
            if n and y != box.item_rects[n - 1][1] + box.item_rects[n - 1][3]:
                problems.append('%s item %d does not follow item %d' % (box.name, n, n - 1))
    return problems


def ids_follow_the_layout_order():
    """One id after the other in layout order (the Wine tests find the controls by them)."""
    controls = sorted(PROGRAM.controls.values(), key=lambda c: c.index)
    return ['%s: index %d, id %d' % (c.name, c.index, c.id) for n, c in enumerate(controls)
            if c.index != n or c.id != controls[0].id + n]


def controls_inside_the_client_area():
    area = (0, 0) + PROGRAM.client
    return ['%s at %r' % (c.name, c.rect) for c in PROGRAM.controls.values()
            if c.rect and not inside(c.rect, area)]


def widening_limits_right_of_the_control():
    return ['%s at %r may widen to %r' % (c.name, c.rect, c.widening_limit)
            for c in PROGRAM.controls.values() if c.widening_limit is not None
            and not c.rect[0] + c.rect[2] <= c.widening_limit <= PROGRAM.client[0]]


def a_set_for_every_radio_button():
    radios = PROGRAM.of_class('TRadioButton')
    return ['%s: set size %r' % (c.name, c.set_size) for c in radios
            if not isinstance(c.set_size, int) or c.set_size < 1] + \
        ([] if radios and len(PROGRAM.set_sizes) == len(radios) else ['no radio buttons'])


def texts_of_the_controls_that_show_one():
    return ['%s shows %r' % (c.name, c.text) for c in PROGRAM.controls.values()
            if c.cls in ('TButton', 'TRadioButton', 'TCheckBox') and not c.text]


def shell_answers():
    """The command line scripts use gives the same numbers."""
    def ask(*args):
        return subprocess.run([sys.executable, program_map.__file__, *args], capture_output=True,
                              text=True, check=False).stdout.strip()
    radio = PROGRAM.of_class('TRadioButton')[0]
    box = PROGRAM.of_class('TListBox')[0]
    rows = [(('set_size', radio.name), str(radio.set_size)),
            (('item_rect', box.name, '1'), ' '.join('%g' % v for v in box.item_rects[1])),
            (('caption',), PROGRAM.caption)]
    return ['program_map.py %s: %r, wanted %r' % (' '.join(args), ask(*args), want)
            for args, want in rows if ask(*args) != want]


CHECKS = (list_items_inside_the_frame, ids_follow_the_layout_order,
          controls_inside_the_client_area, widening_limits_right_of_the_control,
          a_set_for_every_radio_button, texts_of_the_controls_that_show_one, shell_answers)


def main():
    failed = 0
    for check in CHECKS:
        problems = check()
        print('%s %s%s' % ('FAILED' if problems else 'ok', check.__name__,
                           ''.join('\n  ' + p for p in problems)))
        failed += bool(problems)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
