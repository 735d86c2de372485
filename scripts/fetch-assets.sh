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
# The demo's model and texture, the click its button plays and the README's music (sox, see
# install-deps.sh).
python3 scripts/make-demo-assets.py data
mkdir -p data/sfx
if [ ! -f data/sfx/click.ogg ]; then
  sox -n -r 44100 -c 1 data/sfx/click.ogg synth 0.25 sine 660:990 fade 0 0.25 0.2 vol 0.6
fi
# Four seconds of music for the README's streaming sample: whole periods of both tones, so
# that it loops without a click.
if [ ! -f data/sfx/music.ogg ]; then
  sox -n -r 44100 -c 2 data/sfx/music.ogg synth 4 sine 220 sine 330 vol 0.3
fi
