#!/bin/bash
# How far a picture of the game is from the nearest of the title pictures the headless runner
# drew, 0 (the same) to 1 (a black screen is about 0.2 away), once scaled to 320 by 240. A
# picture of another shape shows the game in the middle between black bars: only the middle
# counts.
#
# usage: title_distance.sh PICTURE TITLE-DIR
set -euo pipefail
picture=$1
titles=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

read -r width height < <(identify -format '%w %h\n' "$picture")
if ((width * 3 > height * 4)); then
    width=$((height * 4 / 3))
else
    height=$((width * 3 / 4))
fi
convert "$picture" -gravity center -crop "${width}x${height}+0+0" +repage -resize '320x240!' \
    "$scratch/scaled.png"
for title in "$titles"/*.png; do
    # compare's status says whether the pictures differ at all; they always do a little.
    { compare -metric RMSE "$scratch/scaled.png" "$title" null: 2>&1 || true; } |
        awk -F '[()]' '{ print $2 }'
done | sort -g | sed -n 1p
