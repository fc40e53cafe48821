#!/usr/bin/env python3
"""Draws the program's icon, a fox's face, and writes it as tallyfox2.ico.

The file holds one 32x32 image in the standard 16-colour Windows palette with an all-zero
(opaque) mask. Run it again after changing the picture; the .ico is kept in the repository so
that building needs no Python.
"""
import struct
import sys

# The standard 16-colour Windows palette, as (red, green, blue).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, MAROON, OLIVE, SILVER, RED, YELLOW, AQUA, WHITE = 0, 1, 3, 7, 9, 11, 14, 15
SIZE = 32


def inside_triangle(x, y, a, b, c):
    def side(p, q, r):
        return (r[0] - q[0]) * (p[1] - q[1]) - (p[0] - q[0]) * (r[1] - q[1])
    d1, d2, d3 = side((x, y), a, b), side((x, y), b, c), side((x, y), c, a)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def pixel(x, y):
    """Colour index at (x, y), y growing downwards."""
    cx, cy = x + 0.5, y + 0.5
    # Eyes and nose first, as they sit on top of the face.
    if (cx - 11.5) ** 2 + (cy - 17) ** 2 <= 2.3 or (cx - 20.5) ** 2 + (cy - 17) ** 2 <= 2.3:
        return BLACK
    if (cx - 16) ** 2 + (cy - 25.5) ** 2 <= 2.5:
        return BLACK
    # Ears: dark outer triangles with light insides.
    for a, b, c in (((4, 2), (4, 15), (13, 9)), ((28, 2), (28, 15), (19, 9))):
        if inside_triangle(cx, cy, a, b, c):
            inner = inside_triangle(cx, cy, (a[0] + (1.5 if a[0] < 16 else -1.5), a[1] + 4),
                                    (b[0] + (1.5 if a[0] < 16 else -1.5), b[1] - 1.5),
                                    (c[0] + (-2.5 if a[0] < 16 else 2.5), c[1] + 0.5))
            return YELLOW if inner else MAROON
    # The head: a wide rounded face narrowing to the snout.
    face = ((cx - 16) / 12.5) ** 2 + ((cy - 17) / 9.5) ** 2 <= 1 or inside_triangle(
        cx, cy, (5, 18), (27, 18), (16, 29.5))
    if face:
        # White cheeks and muzzle below the eyes.
        if cy > 20 and (inside_triangle(cx, cy, (4, 18), (15, 21), (16, 30))
                        or inside_triangle(cx, cy, (28, 18), (17, 21), (16, 30))):
            return WHITE
        return RED
    return AQUA


def icon_bytes():
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 4, 0, 0, 0, 0, 0, 0)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    rows = []
    for y in reversed(range(SIZE)):  # bitmaps are stored bottom-up
        row = bytearray()
        for x in range(0, SIZE, 2):
            row.append(pixel(x, y) << 4 | pixel(x + 1, y))
        rows.append(bytes(row))
    pixels = b''.join(rows)
    mask = bytes(SIZE * SIZE // 8)  # all zero: every pixel opaque
    image = header + palette + pixels + mask
    assert len(image) == 744
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', SIZE, SIZE, 16, 0, 1, 4,
                                                           len(image), 6 + 16)
    return directory + image


if __name__ == '__main__':
    out = sys.argv[1] if len(sys.argv) > 1 else 'tallyfox2.ico'
    with open(out, 'wb') as f:
        f.write(icon_bytes())
