#!/usr/bin/python3
"""Writes the map of the program that the real-program tests and benchmarks read
(tests/support/program_map.py): its caption and client area, and each control's layout
rectangle, Windows child-window id, right edge it may widen up to, and list items, all from the
layout files and the two constants the backends take them from.

Usage: generate_program_map.py MASTER.json VIEW.json WIN32_CONTROL_ID.h LIST_BOX.h OUT.json

The rectangles are those of the layout, scaled by each control's Scale about its top-left
corner; a control whose text may widen it (one line, from the leading edge, never trimmed) may
do so up to the left edge of the nearest control to its right that shares any of its rows, or
the client area's edge (platform/control_geometry.h).
"""
import json
import re
import sys


def constant(path, pattern):
    with open(path, encoding='utf-8') as f:
        found = re.search(pattern, f.read())
    if not found:
        raise SystemExit('%s: no match for %r' % (path, pattern))
    return float(found.group(1))


def merged(master, view):
    """The master layout with the view's properties laid over it, control by control."""
    def overlay(base, extra):
        out = dict(base)
        for key, value in extra.items():
            out[key] = overlay(out[key], value) if isinstance(value, dict) and isinstance(
                out.get(key), dict) else value
        return out
    form = dict(master, properties=overlay(master.get('properties', {}),
                                           view.get('properties', {})))
    changes = {c['name']: c.get('properties', {}) for c in view.get('controls', [])}
    form['controls'] = [dict(c, properties=overlay(c.get('properties', {}),
                                                   changes.get(c['name'], {})))
                        for c in master['controls']]
    return form


def widens_for_text(properties):
    settings = properties.get('TextSettings')
    if settings is None or 'Text' not in properties:
        return False
    return (not settings.get('WordWrap', False) and settings.get('Trimming', 'None') == 'None'
            and settings.get('HorzAlign', 'Leading') == 'Leading')


def build_map(master, view, first_id, list_inset):
    form = merged(master, view)
    props = form['properties']
    client = (props['ClientWidth'], props['ClientHeight'])
    rects = {}
    controls = {}
    for index, c in enumerate(form['controls']):
        p = c.get('properties', {})
        entry = {'class': c['class'], 'index': index, 'id': int(first_id) + index}
        if 'Position' in p and 'Size' in p:
            sx, sy = p.get('Scale', [1, 1])
            x, y = p['Position']
            w, h = p['Size']
            rects[c['name']] = (x, y, w * sx, h * sy)
            entry['rect'] = list(rects[c['name']])
        for key, name in (('Text', 'text'), ('AccessibleName', 'accessible_name'),
                          ('TabOrder', 'tab_order'), ('Items', 'items')):
            if key in p:
                entry[name] = p[key]
        if 'Items' in p:
            x, y, w, h = rects[c['name']]
            sx, sy = p.get('Scale', [1, 1])
            item_height = p['ItemHeight'] * sy
            inner = (x + list_inset * sx, y + list_inset * sy)
            entry['item_rects'] = [[inner[0], inner[1] + k * item_height,
                                    w - 2 * list_inset * sx, item_height]
                                   for k in range(len(p['Items']))]
        entry['widens'] = widens_for_text(p)
        controls[c['name']] = entry
    for name, entry in controls.items():
        if not entry['widens']:
            entry['widening_limit'] = None
            continue
        x, y, _, h = rects[name]
        limit = client[0]
        for other, (ox, oy, _, oh) in rects.items():
            if other != name and oy < y + h and y < oy + oh and ox >= x:
                limit = min(limit, ox)
        entry['widening_limit'] = limit
    return {'caption': props['Caption'], 'client': list(client),
            'master_client': [master['properties']['ClientWidth'],
                              master['properties']['ClientHeight']],
            'controls': controls}


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__)
    master_path, view_path, id_header, list_header, out_path = argv[1:]
    with open(master_path, encoding='utf-8') as f:
        master = json.load(f)
    with open(view_path, encoding='utf-8') as f:
        view = json.load(f)
    first_id = constant(id_header, r'kFirstControlId\s*=\s*(\d+)\s*;')
    list_inset = constant(list_header, r'frame_inset_\s*=\s*([\d.]+)\s*;')
    program_map = build_map(master, view, first_id, list_inset)
    with open(out_path, 'w', encoding='utf-8') as f:
        json.dump(program_map, f, ensure_ascii=False, indent=1)


if __name__ == '__main__':
    main(sys.argv)
