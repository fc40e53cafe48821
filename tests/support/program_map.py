#!/usr/bin/python3
"""The map of the program, as the build wrote it from the models (write_program_map.cpp):
what the real-program tests and benchmarks click and compare against, never copied by hand.

    program = program_map.load()        # TALLYFOX_PROGRAM_MAP, set by ctest
    program.caption, program.client     # 'ぽぷらん２', (377, 528)
    program['Button2'].rect, .id, .widening_limit, .text, .items, .item_rects, .tab_order
    program['Button2'].master_rect      # its rectangle in the master layout alone
    program.click_point('Button2')      # the centre, in whole logical units
    program.item_point('ListBox1', 4)   # the centre of the fifth item
    program.by_id[109].name             # 'Label2'
    program.set_sizes                   # the size of each radio button's set, in layout order

Rectangles are (x, y, width, height) in logical units of the client area.

Shell scripts ask it on the command line:
    program_map.py caption | client | point NAME | item NAME INDEX | item_rect NAME INDEX |
                   rect NAME | text NAME | items NAME | set_size NAME
prints the answer, numbers separated by spaces, items one a line.
"""
import json
import os
import sys

ENV = 'TALLYFOX_PROGRAM_MAP'


class Control:
    def __init__(self, name, entry):
        self.name = name
        self.cls = entry['class']
        self.id = entry['id']
        self.index = entry['index']
        self.rect = tuple(entry['rect']) if 'rect' in entry else None
        self.master_rect = tuple(entry['master_rect']) if 'master_rect' in entry else None
        self.tab_order = entry.get('tab_order')
        self.set_size = entry.get('set_size')
        self.widening_limit = entry.get('widening_limit')
        self.text = entry.get('text')
        self.accessible_name = entry.get('accessible_name')
        self.items = entry.get('items', [])
        self.item_rects = [tuple(r) for r in entry.get('item_rects', [])]

    def __repr__(self):
        return 'Control(%s, id %d, %r)' % (self.name, self.id, self.rect)


def centre(rect):
    x, y, w, h = rect
    return int(x + w / 2), int(y + h / 2)


class ProgramMap:
    def __init__(self, data):
        self.caption = data['caption']
        self.client = tuple(data['client'])
        self.controls = {name: Control(name, e) for name, e in data['controls'].items()}
        self.by_id = {c.id: c for c in self.controls.values()}
        self.set_sizes = tuple(c.set_size for c in self.of_class('TRadioButton'))

    def __getitem__(self, name):
        return self.controls[name]

    def click_point(self, name):
        return centre(self.controls[name].rect)

    def item_point(self, name, index):
        return centre(self.controls[name].item_rects[index])

    def of_class(self, cls):
        """The controls of a class, in layout order."""
        return sorted((c for c in self.controls.values() if c.cls == cls), key=lambda c: c.index)


# Where the default preset's build writes it, for a benchmark run by hand.
DEFAULT_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'build',
                            'default', 'program_map.json')


def load(path=None):
    path = path or os.environ.get(ENV) or DEFAULT_PATH
    if not os.path.exists(path):
        raise SystemExit('no map of the program at %s: configure the build first, or set %s'
                         % (path, ENV))
    with open(path, encoding='utf-8') as f:
        return ProgramMap(json.load(f))


def main(argv):
    program = load()
    numbers = lambda values: ' '.join('%g' % v for v in values)  # noqa: E731
    answers = {
        'caption': lambda: program.caption,
        'client': lambda: numbers(program.client),
        'point': lambda name: numbers(program.click_point(name)),
        'item': lambda name, index: numbers(program.item_point(name, int(index))),
        'item_rect': lambda name, index: numbers(program[name].item_rects[int(index)]),
        'rect': lambda name: numbers(program[name].rect),
        'text': lambda name: program[name].text,
        'items': lambda name: '\n'.join(program[name].items),
        'set_size': lambda name: program[name].set_size,
    }
    if not argv or argv[0] not in answers:
        sys.exit(__doc__)
    print(answers[argv[0]](*argv[1:]))


if __name__ == '__main__':
    main(sys.argv[1:])
