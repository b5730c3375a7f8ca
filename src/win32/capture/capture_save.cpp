/*
 * Turns a captured device bitmap into a packed DIB in global memory, writes it as a BMP file, and
 * finds or creates the year's picture folder from the WorkDir setting. SaveCapture runs these
 * steps in order: folder, file name from the month, DIB, overwrite question, then the write. Every
 * message box goes through ShowMessage, so a function set with SetCaptureMessageBox receives each
 * message instead of the user. Each step that fails reports it, or leaves that to its caller, and
 * returns false, an empty value or a null block.
 */
#include "win32/capture/capture_save.h"

#include <ctime>
#include <new>
#include <span>
#include <vector>

#include "core/base/local_time.h"
#include "core/base/names.h"
#include "core/picture/bmp_reader.h"
#include "core/picture/bmp_writer.h"
#include "core/picture/picture_folder.h"
#include "win32/framework/file.h"
#include "win32/framework/gdi.h"
#include "win32/framework/settings.h"
#include "win32/framework/wnd.h"

namespace {

// The file is written in pieces no larger than this.
constexpr DWORD kWritePieceBytes = 32767;

// Empty until SetCaptureMessageBox installs a function; installing an empty function sends
// messages back to MessageBoxA.
CaptureMessageBox s_messageBox;

int ShowMessage(HWND owner, const std::string& text, const char* caption, UINT type) {
    if (s_messageBox) return s_messageBox(owner, text, caption, type);
    return ::MessageBoxA(owner, text.c_str(), caption, type);
}

int CurrentYear() {
    std::tm now{};
    // -1 when local time cannot be read; PictureFolderFor receives that as the current year.
    return ReadLocalTime(now) ? now.tm_year + 1900 : -1;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // A path that exists as a file is not a folder, so GetPictureFolder goes on to
    // CreateDirectoryA, which then fails and is reported.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::string CaptureCaption() {
    return std::string(g_strAppName) + " Capture";
}

void SetCaptureMessageBox(CaptureMessageBox messageBox) {
    s_messageBox = std::move(messageBox);
}

CDibBlock BitmapToDib(HBITMAP bitmap, HPALETTE palette) {
    BITMAP description{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof description, &description) == 0)
        return nullptr;
    if (palette == nullptr) palette = static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));

    const int bits = description.bmPlanes * description.bmBitsPixel;
    // Planes times bits per pixel is rounded up to a DIB depth: 2 bits becomes 4, and 16 or 32
    // bits become 24.
    const WORD depth = bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = description.bmWidth;
    header.biHeight = description.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = depth;
    header.biCompression = BI_RGB;
    const DWORD entries = depth == 24 ? 0 : 1u << depth;
    // The block starts with room for the header and a full colour table: 8 bits gives 40 + 256 * 4
    // = 1064 bytes, and 24 bits has no table.
    const SIZE_T headerBytes = sizeof header + entries * sizeof(RGBQUAD);

    const CClientDC screen(nullptr);
    // The palette is selected into and realised on the screen DC that both GetDIBits calls use, so
    // colours are mapped through it.
    const CSelectPalette selected(screen, palette, false, false);
    ::RealizePalette(screen);

    CDibBlock dib(::GlobalAlloc(GMEM_MOVEABLE, headerBytes));
    if (!dib) return nullptr;
    auto* info = static_cast<BITMAPINFOHEADER*>(::GlobalLock(dib.get()));
    if (info == nullptr) return nullptr;
    *info = header;
    // The platform completes the image size and the colour table.
    ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(header.biHeight), nullptr,
                reinterpret_cast<BITMAPINFO*>(info), DIB_RGB_COLORS);
    header = *info;
    ::GlobalUnlock(dib.get());
    // GetDIBits may leave the image size at 0 for BI_RGB; it is then taken as the row size for
    // this depth and width times the number of rows.
    if (header.biSizeImage == 0)
        header.biSizeImage =
            DibRowBytes(depth, header.biWidth) * static_cast<DWORD>(header.biHeight);

    // The block grows to hold the pixels after the header and table. GlobalReAlloc may return a
    // different handle, so the old one is released without freeing and the new one is owned. On
    // failure, dib still owns the old block and frees it on return.
    HGLOBAL grown = ::GlobalReAlloc(dib.get(), headerBytes + header.biSizeImage, GMEM_MOVEABLE);
    if (grown == nullptr) return nullptr;
    dib.release();
    dib.reset(grown);
    info = static_cast<BITMAPINFOHEADER*>(::GlobalLock(dib.get()));
    if (info == nullptr) return nullptr;
    // The rows follow the full table of the depth, whatever count the
    // platform put in the header.
    header.biClrUsed = 0;
    header.biClrImportant = 0;
    *info = header;
    // The second call writes the pixel rows at offset headerBytes, right after the table size this
    // function allowed for.
    const int rows = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(header.biHeight),
                                 reinterpret_cast<BYTE*>(info) + headerBytes,
                                 reinterpret_cast<BITMAPINFO*>(info), DIB_RGB_COLORS);
    info->biClrUsed = 0;
    info->biClrImportant = 0;
    ::GlobalUnlock(dib.get());
    // No rows copied means no usable DIB; returning null frees the block.
    if (rows == 0) return nullptr;
    return dib;
}

WORD WriteDib(const char* path, HGLOBAL dib) {
    if (dib == nullptr) return kDibMissing;
    const auto* bytes = static_cast<const std::uint8_t*>(::GlobalLock(dib));
    if (bytes == nullptr) return kDibNotLocked;
    std::vector<std::uint8_t> file;
    bool outOfMemory = false;
    // The block stays locked while BmpFileFromDib reads it; catching bad_alloc here, instead of
    // letting it escape, lets the unlock below run on both paths.
    try {
        file = BmpFileFromDib({bytes, ::GlobalSize(dib)});
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    ::GlobalUnlock(dib);
    if (outOfMemory) return kDibNotWritten;
    // An empty result is reported like a missing block: the block does not hold a DIB.
    if (file.empty()) return kDibMissing;
    return ReplaceFileContents(path, file, kWritePieceBytes) == ERROR_SUCCESS ? kDibWritten
                                                                              : kDibNotWritten;
}

std::string GetPictureFolder(unsigned year) {
    const std::string workDir = ReadSettingString(kSectionMain, "WorkDir");
    if (workDir.empty()) {
        ShowMessage(nullptr, MissingWorkDirMessage(kSettingsFileName, kSectionMain, g_strAppName),
                    CaptureCaption().c_str(), MB_OK | MB_ICONERROR);
        return {};
    }
    const std::string folder = PictureFolderFor(workDir, year, CurrentYear());
    if (IsFolder(folder)) return folder;
    if (!::CreateDirectoryA(folder.c_str(), nullptr)) {
        ShowMessage(nullptr, FolderNotCreatedMessage(folder), g_strAppName, MB_OK | MB_ICONERROR);
        return {};
    }
    return folder;
}

bool SaveCapture(HWND owner, HBITMAP bitmap, HPALETTE palette, int month, unsigned year) {
    // Without its folder, which has been reported, the picture is not saved anywhere else.
    const std::string folder = GetPictureFolder(year);
    if (folder.empty()) return false;
    const std::string path = folder + "\\" + PictureFileName(month);
    // The DIB is built before the overwrite question; any answer other than Yes returns false with
    // no further message.
    const CDibBlock dib = BitmapToDib(bitmap, palette);
    if (Exists(path) &&
        ShowMessage(nullptr, "This File Already Exists. Do You Want To Overwrite It?", g_strAppName,
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // A null dib from a failed conversion reaches WriteDib as kDibMissing and is reported with the
    // same message as a failed write.
    if (WriteDib(path.c_str(), dib.get()) != kDibWritten) {
        ShowMessage(owner, "Error: Picture Not Saved.", CaptureCaption().c_str(),
                    MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}
