#!/bin/sh
# Redraws the PNG sizes of the application icon from veltora.svg (run by hand after
# changing the drawing; needs rsvg-convert from librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" veltora.svg -o "hicolor/${size}x${size}/veltora.png"
done
