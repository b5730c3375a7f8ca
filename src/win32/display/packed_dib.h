// Packed DIBs in movable global memory: the 40-byte header, the colour table
// and the pixel bits in one block. The picture pane and the capture tool share
// these functions.
#pragma once

#include <windows.h>

// Reads a BMP file into a packed DIB; none when the file cannot be opened or
// does not hold a picture. A name without a folder is looked for the way
// OpenFile looks: the program's folder, the current folder, the search path.
HGLOBAL ReadBmpFile(const char* name);
// A palette of the DIB's colour table; none for a DIB without one.
HPALETTE MakeDibPalette(HGLOBAL dib);
// A bitmap of the screen's format made from the DIB, with the palette realized.
HBITMAP MakeDeviceBitmap(HGLOBAL dib, HPALETTE palette);
// Copies the source rectangle of the bitmap onto the destination, one to one
// when the sizes agree and stretched (rows and columns dropped) otherwise.
bool DrawBitmap(HDC dc, const RECT& destination, HBITMAP bitmap, const RECT& source,
                HPALETTE palette);
void FreeDib(HGLOBAL dib);

// True when path names an existing file (not a folder).
bool IsExistingFile(const char* path);
