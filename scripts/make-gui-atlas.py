#!/usr/bin/env python3
"""Paints the GUI atlas (a 32-bit TGA) from the GUI style file.

The style file holds the rectangles of every style; this script paints each style's pieces
so that the rectangles cut the intended look out of the atlas. Per style element it reads
the attributes that the engine ignores:
  paint   window | frame | plain | arrow-up | arrow-down
  border, fill, bar, arrow   colours "#rrggbb" or "#rrggbbaa"
The pieces of one style lie side by side in the atlas; their bounding box is painted as one
small picture of the element (a 1-pixel border ring with cut corners around the fill; a
window's caption band, Top + Bar high, in the bar colour).

Usage: make-gui-atlas.py [styles.xml [atlas.tga]]
"""
import struct
import sys
import xml.etree.ElementTree as ET

NOT_RECTS = {"Color", "Caption", "Position", "Font"}


def parse_color(text):
    text = text.lstrip("#")
    values = [int(text[i:i + 2], 16) for i in range(0, len(text), 2)]
    return tuple(values + [255] * (4 - len(values)))


def rects_of(style):
    out = {}
    for child in style:
        if child.tag in NOT_RECTS or not isinstance(child.tag, str):
            continue
        a = child.attrib
        out[child.tag] = (int(a["x"]), int(a["y"]), int(a["width"]), int(a["height"]))
    return out


def paint_style(pixels, width, height, style):
    kind = style.get("paint")
    if not kind:
        return
    rects = rects_of(style)
    x0 = min(r[0] for r in rects.values())
    y0 = min(r[1] for r in rects.values())
    x1 = max(r[0] + r[2] for r in rects.values())
    y1 = max(r[1] + r[3] for r in rects.values())
    if x0 < 0 or y0 < 0 or x1 > width or y1 > height:
        sys.exit("style %s reaches outside the %dx%d atlas" % (style.tag, width, height))
    fill = parse_color(style.get("fill", "#ffffff"))
    border = parse_color(style.get("border", style.get("fill", "#ffffff")))
    bar = parse_color(style.get("bar", style.get("fill", "#ffffff")))
    arrow = parse_color(style.get("arrow", "#ffffff"))
    band = 0
    if kind == "window":
        band = rects.get("Top", (0, 0, 0, 0))[3] + rects.get("Bar", (0, 0, 0, 0))[3]
    w, h = x1 - x0, y1 - y0
    for y in range(h):
        for x in range(w):
            edge = x == 0 or y == 0 or x == w - 1 or y == h - 1
            corner = (x in (0, w - 1)) and (y in (0, h - 1))
            if kind == "plain":
                c = fill
            elif corner:
                c = (0, 0, 0, 0)
            elif edge:
                c = border
            elif y < band:
                c = bar
            else:
                c = fill
            if kind in ("arrow-up", "arrow-down") and not edge:
                # A triangle in the middle third, pointing up or down.
                row = y - h // 3 if kind == "arrow-up" else (h - 1 - y) - h // 3
                if 0 <= row < h // 3 + 1 and abs(2 * x - (w - 1)) <= 2 * row + 1:
                    c = arrow
            pixels[y0 + y][x0 + x] = c


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else "data/gfx/GuiStyles.xml"
    target = sys.argv[2] if len(sys.argv) > 2 else "data/gfx/GuiElements.tga"
    root = ET.parse(source).getroot()
    width = int(root.get("atlasWidth", "128"))
    height = int(root.get("atlasHeight", "128"))
    pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for style in root:
        if isinstance(style.tag, str) and style.tag.endswith("Style"):
            paint_style(pixels, width, height, style)
    # Uncompressed true colour, 32 bits with 8 alpha bits; rows stored bottom-up, BGRA.
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 8)
    body = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            body += bytes((b, g, r, a))
    with open(target, "wb") as out:
        out.write(header + bytes(body))


if __name__ == "__main__":
    main()
