#!/usr/bin/env bash
# Makes the BMP3 pictures the picture tests read, with ImageMagick, from
# plain-text pictures whose pixels the tests know:
#   pic1.bmp  1 bit:  columns 0-3 white, 4-7 black
#   pic4.bmp  4 bit:  columns 0-2 red, 3-5 lime, 6-7 blue
#   pic8.bmp  8 bit:  48 colours, pixel i = y*8+x is (5i, 100, 255-5i)
#   pic8rle.bmp 8 bit, run-length encoded: the same 48 colours
#   pic24.bmp 24 bit: the same 48 colours without a palette
# All are 8 x 6. Usage: make_test_bmps.sh OUTPUT_DIR CONVERT_PROGRAM
set -euo pipefail
out=$1
convert=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ppm() {  # ppm NAME PIXEL_FUNCTION
  {
    echo "P3 8 6 255"
    for y in 0 1 2 3 4 5; do
      for x in 0 1 2 3 4 5 6 7; do "$2" "$x" "$y"; done
      echo
    done
  } > "$work/$1.ppm"
}
halves() { if (($1 < 4)); then printf '255 255 255 '; else printf '0 0 0 '; fi; }
thirds() {
  if (($1 < 3)); then printf '255 0 0 '; elif (($1 < 6)); then printf '0 255 0 '; else printf '0 0 255 '; fi
}
ramp() { local i=$(($2 * 8 + $1)); printf '%d 100 %d ' $((5 * i)) $((255 - 5 * i)); }

ppm halves halves
ppm thirds thirds
ppm ramp ramp
"$convert" "$work/halves.ppm" -monochrome -compress none BMP3:"$out/pic1.bmp"
"$convert" "$work/thirds.ppm" -type palette -compress none BMP3:"$out/pic4.bmp"
"$convert" "$work/ramp.ppm" -type palette -compress none BMP3:"$out/pic8.bmp"
"$convert" "$work/ramp.ppm" -type palette -compress RLE BMP3:"$out/pic8rle.bmp"
"$convert" "$work/ramp.ppm" -type truecolor -compress none BMP3:"$out/pic24.bmp"
