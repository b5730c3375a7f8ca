// Pictures the capture tests paint and read back.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "core/picture/bmp_writer.h"
#include "dib_pixels.h"
#include "win32_test_support.h"

// Top-down colours of a packed DIB of 1, 4, 8 or 24 bits; none for other depths.
inline std::vector<COLORREF> DibColours(const std::uint8_t* dib) {
    return DibPixels(dib,
                     [](std::uint8_t r, std::uint8_t g, std::uint8_t b) { return RGB(r, g, b); });
}

// Top-down colours of a bitmap, read through a memory DC.
inline std::vector<COLORREF> BitmapColours(HBITMAP bitmap) {
    BITMAP info{};
    ::GetObjectA(bitmap, sizeof info, &info);
    HDC memory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    std::vector<COLORREF> colours;
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x) colours.push_back(::GetPixel(memory, x, y));
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    return colours;
}

// A device bitmap of the given depth (0: the display's), its pixels set from
// a 24-bit picture (bitmaps of other depths than the display's cannot be
// selected into a display DC to be painted).
template <typename Colour>
HBITMAP PaintedBitmap(int width, int height, int bitsPerPixel, Colour colour) {
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = bitsPerPixel == 0 ? ::CreateCompatibleBitmap(screen, width, height)
                                       : ::CreateBitmap(width, height, 1, bitsPerPixel, nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    const std::uint32_t rowBytes = DibRowBytes(24, width);
    std::vector<std::uint8_t> bits(rowBytes * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            std::uint8_t* pixel = &bits[y * rowBytes + 3 * x];
            pixel[0] = GetBValue(c);
            pixel[1] = GetGValue(c);
            pixel[2] = GetRValue(c);
        }
    ::SetDIBits(screen, bitmap, 0, height, bits.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

// A topmost window showing a pattern of its own at a known place.
class CPatternWindow {
public:
    static constexpr RECT kPlace{100, 120, 420, 360};

    CPatternWindow() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "QmCapturePattern";
        ::RegisterClassA(&windowClass);
        m_hWnd = ::CreateWindowExA(WS_EX_TOPMOST, "QmCapturePattern", "", WS_POPUP | WS_VISIBLE,
                                   kPlace.left, kPlace.top, kPlace.right - kPlace.left,
                                   kPlace.bottom - kPlace.top, nullptr, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
        ::UpdateWindow(m_hWnd);
        for (int i = 0; i < 20; ++i) {
            PumpMessages();
            ::Sleep(20);
        }
    }
    ~CPatternWindow() { ::DestroyWindow(m_hWnd); }

    static COLORREF Colour(int x, int y) {
        return (x / 10 + y / 10) % 2 ? RGB(200, 30, 30) : RGB(20, 40, 220);
    }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_PAINT) return ::DefWindowProcA(hwnd, message, wParam, lParam);
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(hwnd, &paint);
        for (int y = 0; y < kPlace.bottom - kPlace.top; y += 10)
            for (int x = 0; x < kPlace.right - kPlace.left; x += 10) {
                HBRUSH brush = ::CreateSolidBrush(Colour(x, y));
                const RECT cell{x, y, x + 10, y + 10};
                ::FillRect(dc, &cell, brush);
                ::DeleteObject(brush);
            }
        ::EndPaint(hwnd, &paint);
        return 0;
    }

    HWND m_hWnd;
};

// Real mouse input, as the platform delivers it, from another thread.
inline void MouseTo(int x, int y, DWORD buttons = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    input.mi.dx = (x * 65536 + width - 1) / width;
    input.mi.dy = (y * 65536 + height - 1) / height;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    ::SendInput(1, &input, sizeof input);
    ::Sleep(30);
}

// A user dragging with the left button, by real input from another thread,
// once the selection's window over the frozen screen is up: pressed at from,
// moved over via, released at to.
class CUserDrag {
public:
    CUserDrag(POINT from, POINT via, POINT to)
        : m_thread([this, from, via, to] {
              for (int i = 0; i < 300 && !m_bOverlayFound; ++i) {
                  HWND overlay = ::FindWindowA("QuelmarisCaptureScreen", nullptr);
                  m_bOverlayFound = overlay != nullptr && ::IsWindowVisible(overlay);
                  ::Sleep(10);
              }
              ::Sleep(100);
              MouseTo(from.x, from.y);
              MouseTo(from.x, from.y, MOUSEEVENTF_LEFTDOWN);
              MouseTo(via.x, via.y);
              MouseTo(to.x, to.y);
              MouseTo(to.x, to.y, MOUSEEVENTF_LEFTUP);
          }) {}
    ~CUserDrag() {
        if (m_thread.joinable()) m_thread.join();
    }
    CUserDrag(const CUserDrag&) = delete;
    CUserDrag& operator=(const CUserDrag&) = delete;

    // Waits for the user; true when the selection's window had shown.
    bool Finish() {
        m_thread.join();
        return m_bOverlayFound;
    }

private:
    std::atomic<bool> m_bOverlayFound{false};
    std::thread m_thread;
};
