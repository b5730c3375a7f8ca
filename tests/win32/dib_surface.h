// Pixels to compare: a 32-bit top-down DIB section in a memory DC of its own,
// drawn into by a test or filled from a window or the screen. Plain Win32
// only, as the end-to-end driver uses it too.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class CDibSurface {
public:
    // Black, or painted pixel by pixel with colour(x, y).
    CDibSurface(int width, int height, COLORREF (*colour)(int, int) = nullptr)
        : m_nWidth(width), m_nHeight(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_hDC = ::CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        m_hBitmap = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_pBits = static_cast<const std::uint32_t*>(bits);
        m_hPrevious = ::SelectObject(m_hDC, m_hBitmap);
        if (colour != nullptr) {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) ::SetPixelV(m_hDC, x, y, colour(x, y));
        }
    }
    ~CDibSurface() {
        ::SelectObject(m_hDC, m_hPrevious);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    CDibSurface(const CDibSurface&) = delete;
    CDibSurface& operator=(const CDibSurface&) = delete;

    // Copies what source shows from (x, y) on, the surface's size of it.
    void CopyFrom(HDC source, int x, int y) {
        ::BitBlt(m_hDC, 0, 0, m_nWidth, m_nHeight, source, x, y, SRCCOPY);
    }

    // One pixel as GDI reads it.
    COLORREF At(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    // Every pixel as stored, the unused top byte included, top row first.
    std::vector<std::uint32_t> Bits() const {
        ::GdiFlush();
        if (m_pBits == nullptr) return {};
        return {m_pBits, m_pBits + static_cast<size_t>(m_nWidth) * m_nHeight};
    }
    // Every pixel's colour as 0x00RRGGBB, top row first.
    std::vector<DWORD> Pixels() const {
        std::vector<DWORD> pixels;
        for (std::uint32_t bits : Bits()) pixels.push_back(bits & 0xFFFFFF);
        return pixels;
    }

    HDC m_hDC;

private:
    int m_nWidth;
    int m_nHeight;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hPrevious;
    const std::uint32_t* m_pBits;
};

// What a DC shows in a rectangle, as 0x00RRGGBB values, top row first.
inline std::vector<DWORD> DcPixels(HDC source, int x, int y, int width, int height) {
    CDibSurface copy(width, height);
    copy.CopyFrom(source, x, y);
    return copy.Pixels();
}

// A window's client area as it is drawn now, as 0x00RRGGBB values, top row first.
inline std::vector<DWORD> ClientPixels(HWND hwnd) {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    HDC dc = ::GetDC(hwnd);
    std::vector<DWORD> pixels = DcPixels(dc, 0, 0, client.right, client.bottom);
    ::ReleaseDC(hwnd, dc);
    return pixels;
}
