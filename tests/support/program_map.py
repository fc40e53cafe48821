"""The map of the program, as the build wrote it from the layout (generate_program_map.py):
what the real-program tests and benchmarks click and compare against, never copied by hand.

    program = program_map.load()        # TALLYFOX_PROGRAM_MAP, set by ctest
    program.caption, program.client     # 'ぽぷらん２', (377, 528)
    program['Button2'].rect, .id, .widening_limit, .text, .items, .item_rects
    program.click_point('Button2')      # the centre, in whole logical units
    program.item_point('ListBox1', 4)   # the centre of the fifth item
    program.by_id[109].name             # 'Label2'

Rectangles are (x, y, width, height) in logical units of the client area.
"""
import json
import os

ENV = 'TALLYFOX_PROGRAM_MAP'


class Control:
    def __init__(self, name, entry):
        self.name = name
        self.cls = entry['class']
        self.id = entry['id']
        self.rect = tuple(entry['rect']) if 'rect' in entry else None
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

    def __getitem__(self, name):
        return self.controls[name]

    def click_point(self, name):
        return centre(self.controls[name].rect)

    def item_point(self, name, index):
        return centre(self.controls[name].item_rects[index])

    def of_class(self, cls):
        """The controls of a class, in layout order."""
        return [c for c in self.controls.values() if c.cls == cls]


def load(path=None):
    path = path or os.environ.get(ENV)
    if not path:
        raise SystemExit('%s is not set: run the test through ctest, or set it to the build\'s '
                         'program_map.json' % ENV)
    with open(path, encoding='utf-8') as f:
        return ProgramMap(json.load(f))
