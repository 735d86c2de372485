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
# The demo's model and texture, and the click its button plays (sox, see install-deps.sh).
python3 scripts/make-demo-assets.py data
mkdir -p data/sfx
if [ ! -f data/sfx/click.ogg ]; then
  sox -n -r 44100 -c 1 data/sfx/click.ogg synth 0.25 sine 660:990 fade 0 0.25 0.2 vol 0.6
fi
