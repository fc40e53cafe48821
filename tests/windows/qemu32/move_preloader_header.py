#!/usr/bin/env python3
"""Writes a copy of Wine's 32-bit preloader with its header segment moved next to its code.

Debian's wine-preloader.static loads a small read-only segment (the ELF header and the build
id) at 0x08048000 and its code at 0x7d400000. qemu-i386's ELF loader reserves the whole range
between a program's lowest and highest segment, so under qemu the ~1.8 GiB between the two
stays taken, and ntdll cannot be mapped at its preferred address. Moving the header segment to
the page right below the code makes the range one small block, as the kernel sees it anyway.

usage: move_preloader_header.py SOURCE DESTINATION
"""
import os
import struct
import sys

PT_LOAD = 1
PAGE = 0x1000


def moved(data):
    ident = data[:16]
    if ident[:4] != b'\x7fELF' or ident[4] != 1 or ident[5] != 1:
        raise SystemExit('not a little-endian 32-bit ELF file')
    (phoff, shoff) = struct.unpack_from('<II', data, 28)
    (phentsize, phnum, shentsize, shnum) = struct.unpack_from('<HHHH', data, 42)
    headers = [list(struct.unpack_from('<8I', data, phoff + i * phentsize)) for i in range(phnum)]
    loads = sorted((h for h in headers if h[0] == PT_LOAD), key=lambda h: h[2])
    if len(loads) < 2:
        raise SystemExit('expected a header segment and a code segment')
    first, rest = loads[0], loads[1:]
    size = (first[5] + PAGE - 1) // PAGE * PAGE
    start, end = first[2], first[2] + size
    target = rest[0][2] // PAGE * PAGE - size
    if target <= start:
        return bytes(data)  # already next to the code: nothing to move
    delta = target - start
    out = bytearray(data)
    for i, h in enumerate(headers):
        if start <= h[2] < end and h[0] != 0:
            h[2] += delta  # vaddr
            h[3] += delta  # paddr
            struct.pack_into('<8I', out, phoff + i * phentsize, *h)
    for i in range(shnum):
        where = shoff + i * shentsize + 12  # sh_addr
        (addr,) = struct.unpack_from('<I', out, where)
        if start <= addr < end:
            struct.pack_into('<I', out, where, addr + delta)
    return bytes(out)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(sys.argv[1], 'rb') as f:
        data = f.read()
    temporary = sys.argv[2] + '.tmp'
    with open(temporary, 'wb') as f:
        f.write(moved(data))
    os.chmod(temporary, 0o755)
    os.replace(temporary, sys.argv[2])


if __name__ == '__main__':
    main()
