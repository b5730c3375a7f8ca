/*
 * Loads a BMP file into a movable global block that holds a packed DIB, then makes a palette and a
 * device bitmap from such a block and draws bitmaps. ReadBmpFile finds the file, reads it within a
 * size limit and returns a block for the caller to release with FreeDib. MakeDibPalette and
 * MakeDeviceBitmap lock the block only for their own call, through CLockedDib. Both first check
 * that the block is as long as its header claims. DrawBitmap selects the bitmap and palette into a
 * memory DC and copies from there to the target.
 */
#include "win32/display/packed_dib.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/picture/bmp_reader.h"
#include "win32/framework/file.h"
#include "win32/framework/gdi.h"
#include "win32/framework/wnd.h"

namespace {

// Pictures beyond this are refused rather than read: a 32-bit process holds
// the file, the DIB and the bitmap at once.
constexpr std::uint64_t kMaxBmpFileBytes = 64LL * 1024 * 1024;
// The file is read in pieces no larger than this.
constexpr DWORD kReadPieceBytes = 32767;

std::string LocateFile(const char* name) {
    // A name containing a slash, backslash or colon is taken as a path and used unchanged.
    if (std::strpbrk(name, "\\/:") != nullptr) {
        return name;
    }
    // Bare names are looked for in the program's folder, then the current folder, then on the
    // search path; when none has the file, the bare name is used as it is.
    std::string inProgramFolder = ProgramFolder() + name;
    if (IsExistingFile(inProgramFolder.c_str())) {
        return inProgramFolder;
    }
    if (IsExistingFile(name)) {
        return name;
    }
    char found[MAX_PATH];
    DWORD length = ::SearchPathA(nullptr, name, nullptr, MAX_PATH, found, nullptr);
    // SearchPathA returns the needed size when the buffer is too short, so only a length below
    // MAX_PATH means found holds the full path.
    return length > 0 && length < MAX_PATH ? std::string(found) : std::string(name);
}

PackedDib ReadPackedDib(const char* name) {
    std::vector<std::uint8_t> bytes;
    // Any status other than ERROR_SUCCESS gives an empty DIB, which ReadBmpFile turns into a null
    // block.
    if (ReadWholeFile(LocateFile(name).c_str(), bytes, kMaxBmpFileBytes, kReadPieceBytes) !=
        ERROR_SUCCESS) {
        return {};
    }
    return PackedDibFromBmp(bytes);
}

// The header of a locked block, when the block holds all that the header
// says follows it.
bool ReadHeader(HGLOBAL dib, const std::uint8_t* bytes, CDibHeader& header) {
    // For a header counting 256 colours, the block must hold kSize + 1024 bytes plus m_nSizeImage;
    // the sum is done in 64 bits so that large header values cannot wrap.
    if (bytes == nullptr || ::GlobalSize(dib) < CDibHeader::kSize) {
        return false;
    }
    header = CDibHeader::Decode({bytes, CDibHeader::kSize});
    const std::uint64_t needed = std::uint64_t{CDibHeader::kSize} +
                                 std::uint64_t{4} * CountDibColors(header) + header.m_nSizeImage;
    return ::GlobalSize(dib) >= needed;
}

class CLockedDib {
public:
    // A null handle is not locked; m_pBytes is then null, which ReadHeader rejects.
    explicit CLockedDib(HGLOBAL dib)
        : m_hDib(dib),
          m_pBytes(dib ? static_cast<const std::uint8_t*>(::GlobalLock(dib)) : nullptr) {}
    // Unlocks only what was locked, once, when the object leaves scope.
    ~CLockedDib() {
        if (m_pBytes != nullptr) {
            ::GlobalUnlock(m_hDib);
        }
    }
    // Copying is barred so that one lock is never unlocked twice.
    CLockedDib(const CLockedDib&) = delete;
    CLockedDib& operator=(const CLockedDib&) = delete;

    HGLOBAL m_hDib;
    const std::uint8_t* m_pBytes;
};

}  // namespace

bool IsExistingFile(const char* path) {
    DWORD attributes = ::GetFileAttributesA(path);
    // Directories do not count as existing files.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

HGLOBAL ReadBmpFile(const char* name) {
    // A null or empty name gives no block.
    if (name == nullptr || *name == '\0') {
        return nullptr;
    }
    CWaitCursor wait;
    try {
        PackedDib dib = ReadPackedDib(name);
        if (dib.empty()) {
            return nullptr;
        }
        // A movable block has to be locked to reach its bytes, and it is unlocked before being
        // handed over.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, dib.size());
        void* bytes = block ? ::GlobalLock(block) : nullptr;
        if (bytes == nullptr) {
            // FreeDib accepts null, so this one path handles both a failed allocation and a failed
            // lock.
            FreeDib(block);
            return nullptr;
        }
        std::memcpy(bytes, dib.data(), dib.size());
        ::GlobalUnlock(block);
        return block;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HPALETTE MakeDibPalette(HGLOBAL dib) {
    constexpr std::uint32_t kMaxEntries = 256;
    CLockedDib locked(dib);
    CDibHeader header;
    if (!ReadHeader(dib, locked.m_pBytes, header)) {
        return nullptr;
    }
    const std::uint32_t count = CountDibColors(header);
    // Only DIBs whose colour table has 1 to 256 entries get a palette.
    if (count == 0 || count > kMaxEntries) {
        return nullptr;
    }
    std::vector<std::uint8_t> buffer(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    const std::uint8_t* table = locked.m_pBytes + CDibHeader::kSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* quad = table + 4 * i;  // blue, green, red, reserved
        // Colour table entries are stored blue, green, red, so they are reordered into
        // PALETTEENTRY's red, green, blue with flags 0.
        palette->palPalEntry[i] = PALETTEENTRY{quad[2], quad[1], quad[0], 0};
    }
    return ::CreatePalette(palette);
}

HBITMAP MakeDeviceBitmap(HGLOBAL dib, HPALETTE palette) {
    CLockedDib locked(dib);
    CDibHeader header;
    if (!ReadHeader(dib, locked.m_pBytes, header)) {
        return nullptr;
    }
    CClientDC screen(nullptr);
    // A given palette is realized in the screen DC before CreateDIBitmap maps the colours.
    CSelectPalette select(screen, palette, false, false);
    if (palette != nullptr) {
        ::RealizePalette(screen);
    }
    const auto* info = reinterpret_cast<const BITMAPINFO*>(locked.m_pBytes);
    // DibBitsOffset gives where the pixel bits start, past the header and colour table.
    return ::CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT,
                            locked.m_pBytes + DibBitsOffset(header), info, DIB_RGB_COLORS);
}

bool DrawBitmap(HDC dc, const RECT& destination, HBITMAP bitmap, const RECT& source,
                HPALETTE palette) {
    CMemoryDC memory(dc);
    if (memory == nullptr) {
        return false;
    }
    CSelectObject selectBitmap(memory, bitmap);
    CSelectPalette memoryPalette(memory, palette, true);
    CSelectPalette dcPalette(dc, palette, true);
    if (palette != nullptr) {
        ::RealizePalette(dc);
    }
    // COLORONCOLOR drops the rows and columns that shrinking removes; the previous mode is
    // restored after drawing.
    const int previousMode = ::SetStretchBltMode(dc, COLORONCOLOR);

    const int width = destination.right - destination.left;
    const int height = destination.bottom - destination.top;
    const int sourceWidth = source.right - source.left;
    const int sourceHeight = source.bottom - source.top;
    bool drawn;
    // Equal sizes use BitBlt; any difference stretches, so a 200x100 source drawn into 100x50 is
    // halved both ways.
    if (width == sourceWidth && height == sourceHeight) {
        drawn = ::BitBlt(dc, destination.left, destination.top, width, height, memory, source.left,
                         source.top, SRCCOPY) != FALSE;
    } else {
        drawn = ::StretchBlt(dc, destination.left, destination.top, width, height, memory,
                             source.left, source.top, sourceWidth, sourceHeight, SRCCOPY) != FALSE;
    }
    ::SetStretchBltMode(dc, previousMode);
    return drawn;
}

void FreeDib(HGLOBAL dib) {
    if (dib != nullptr) {
        ::GlobalFree(dib);
    }
}
