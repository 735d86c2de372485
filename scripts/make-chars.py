#!/usr/bin/env python3
"""Writes data/CharsToLoad.dat, the default character set of fonts, from
scripts/chars-to-load.txt: UTF-16 little-endian with a byte order mark, a blank first, then
every character of the list's non-comment lines in order, each once."""
import pathlib
import sys

root = pathlib.Path(__file__).resolve().parent.parent
source = root / "scripts" / "chars-to-load.txt"
target = root / "data" / "CharsToLoad.dat"

chars = [" "]
for line in source.read_text(encoding="utf-8").splitlines():
    if line.startswith("# "):
        continue
    for c in line:
        if c not in chars:
            chars.append(c)
target.write_bytes("\ufeff".encode("utf-16-le") + "".join(chars).encode("utf-16-le"))
print(f"{target.relative_to(root)}: {len(chars)} characters", file=sys.stderr)
