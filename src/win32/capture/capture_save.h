// Saving a capture as the BMP picture of a month: the folder and name, the
// overwrite question, the device bitmap made device-independent, the file.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

// A packed DIB in movable global memory, freed at the end.
struct CGlobalFree {
    void operator()(HGLOBAL block) const { ::GlobalFree(block); }
};
using CDibBlock = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, CGlobalFree>;

// What WriteDib returns.
enum : WORD {
    kDibWritten = 0,
    kDibNotLocked = 3,   // the block cannot be locked
    kDibNotWritten = 4,  // the file cannot be made or a write fell short
    kDibMissing = 20,    // no block, or none that holds a DIB
};

// The capture tool's message boxes go through this; tests put a recorder in
// place of MessageBoxA. An empty function puts MessageBoxA back.
using CaptureMessageBox =
    std::function<int(HWND owner, const std::string& text, const char* caption, UINT type)>;
void SetCaptureMessageBox(CaptureMessageBox messageBox);

// The caption of the capture tool's messages: the program's name and " Capture".
std::string CaptureCaption();

// A packed DIB of the bitmap: 1, 4 or 8 bits with a colour table, or 24
// bits for deeper bitmaps; colours through the palette, or the stock
// default palette without one. None without a bitmap or on failure.
CDibBlock BitmapToDib(HBITMAP bitmap, HPALETTE palette);

// Writes the DIB as a BMP file. The file is written beside its final name
// and takes that name only when complete, so a failure leaves any earlier
// file as it was.
WORD WriteDib(const char* path, HGLOBAL dib);

// The folder of the year's pictures, made when missing (one level deep);
// empty, after its message, when the work folder is not set or the folder
// cannot be made.
std::string GetPictureFolder(unsigned year);

// Saves the picture of month (0 is January) of year. Asks before replacing a
// file; says so when it cannot be written (owner is the main window). True
// when the file was written.
bool SaveCapture(HWND owner, HBITMAP bitmap, HPALETTE palette, int month, unsigned year);
