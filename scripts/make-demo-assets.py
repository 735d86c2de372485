#!/usr/bin/env python3
"""Writes the demo's model and texture (run by scripts/fetch-assets.sh):

  data/gfx/demo-torus.obj   a torus with normals and texture coordinates
  data/gfx/demo-tiles.tga   a 128 x 128 tile pattern, uncompressed 24-bit TGA

Usage: make-demo-assets.py [DATA_DIR]   (default: data)
"""
import math
import os
import struct
import sys


def torus(path, major=1.0, minor=0.42, rings=48, sides=24):
    """One vertex per (ring, side) pair plus a seam copy, so that texture coordinates run
    from 0 to 1 around both circles without a jump."""
    lines = ["# A torus around the y axis: %d rings of %d sides (made by scripts/make-demo-assets.py)"
             % (rings, sides)]
    for i in range(rings + 1):
        u = i / rings
        a = u * 2.0 * math.pi
        for j in range(sides + 1):
            v = j / sides
            b = v * 2.0 * math.pi
            nx, ny, nz = math.cos(a) * math.cos(b), math.sin(b), math.sin(a) * math.cos(b)
            x = (major + minor * math.cos(b)) * math.cos(a)
            z = (major + minor * math.cos(b)) * math.sin(a)
            y = minor * math.sin(b)
            lines.append("v %.5f %.5f %.5f" % (x, y, z))
            lines.append("vt %.5f %.5f" % (u * 4.0, v))
            lines.append("vn %.5f %.5f %.5f" % (nx, ny, nz))
    row = sides + 1
    for i in range(rings):
        for j in range(sides):
            a = i * row + j + 1  # OBJ indices start at 1
            b = (i + 1) * row + j + 1
            for tri in ((a, a + 1, b), (b, a + 1, b + 1)):
                lines.append("f " + " ".join("%d/%d/%d" % (k, k, k) for k in tri))
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


def tiles(path, size=128, cells=8):
    """Warm tiles with dark joints and a lighter bevel; rows bottom-up as TGA keeps them."""
    cell = size // cells
    pixels = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            cx, cy = x // cell, y // cell
            ix, iy = x % cell, y % cell
            if ix == 0 or iy == 0:
                r, g, b = 40, 30, 28
            else:
                even = (cx + cy) % 2 == 0
                r, g, b = (225, 140, 60) if even else (70, 150, 210)
                if ix == 1 or iy == 1:
                    r, g, b = min(255, r + 30), min(255, g + 30), min(255, b + 30)
                shade = 0.85 + 0.15 * math.sin((x + 2 * y) * 0.3)
                r, g, b = int(r * shade), int(g * shade), int(b * shade)
            pixels += bytes((b, g, r))  # TGA keeps blue, green, red
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, size, size, 24, 0)
    with open(path, "wb") as f:
        f.write(header + bytes(pixels))


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else "data"
    gfx = os.path.join(data, "gfx")
    os.makedirs(gfx, exist_ok=True)
    torus(os.path.join(gfx, "demo-torus.obj"))
    tiles(os.path.join(gfx, "demo-tiles.tga"))


if __name__ == "__main__":
    main()
