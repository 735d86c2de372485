#!/usr/bin/env bash
# Copies third-party assets that are not kept in the repository into data/.
set -euo pipefail
cd "$(dirname "$0")/.."
font=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
mkdir -p data/gfx
if [ -f "$font" ] && [ ! -f data/gfx/arial.ttf ]; then
  cp "$font" data/gfx/arial.ttf
fi
# The GUI atlas is painted from the rectangles of the style file.
python3 scripts/make-gui-atlas.py data/gfx/GuiStyles.xml data/gfx/GuiElements.tga
