// Small owners of the GDI objects and memory blocks the capture files use.
// They stay local until the framework has holders of its own.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>

// Owns a bitmap or palette and deletes it when replaced or at the end.
template <typename Handle>
class CGdiHandle {
public:
    CGdiHandle() = default;
    explicit CGdiHandle(Handle handle) : m_handle(handle) {}
    ~CGdiHandle() { Reset(); }
    CGdiHandle(CGdiHandle&& other) noexcept : m_handle(other.Release()) {}
    CGdiHandle& operator=(CGdiHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }

    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    Handle Release() { return std::exchange(m_handle, nullptr); }
    void Reset(Handle handle = nullptr) {
        if (m_handle != nullptr) ::DeleteObject(m_handle);
        m_handle = handle;
    }

private:
    Handle m_handle = nullptr;
};
using CBitmapHandle = CGdiHandle<HBITMAP>;
using CPaletteHandle = CGdiHandle<HPALETTE>;

// A memory device context, or one on the whole display ("DISPLAY").
class COwnDC {
public:
    static COwnDC CompatibleWith(HDC dc) { return COwnDC(::CreateCompatibleDC(dc)); }
    static COwnDC Display() { return COwnDC(::CreateDCA("DISPLAY", nullptr, nullptr, nullptr)); }
    ~COwnDC() {
        if (m_hDC != nullptr) ::DeleteDC(m_hDC);
    }
    COwnDC(COwnDC&& other) noexcept : m_hDC(std::exchange(other.m_hDC, nullptr)) {}
    COwnDC& operator=(COwnDC&&) = delete;
    operator HDC() const { return m_hDC; }

private:
    explicit COwnDC(HDC dc) : m_hDC(dc) {}
    HDC m_hDC;
};

// An object selected into a DC for one scope.
class CSelected {
public:
    CSelected(HDC dc, HGDIOBJ object) : m_hDC(dc), m_hPrevious(::SelectObject(dc, object)) {}
    ~CSelected() {
        if (m_hPrevious != nullptr && m_hPrevious != HGDI_ERROR) ::SelectObject(m_hDC, m_hPrevious);
    }
    CSelected(const CSelected&) = delete;
    CSelected& operator=(const CSelected&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hPrevious;
};

// A palette selected and realized in a DC for one scope; the previous one is
// selected back and realized again.
class CRealizedPalette {
public:
    CRealizedPalette(HDC dc, HPALETTE palette, bool background)
        : m_hDC(dc), m_hPrevious(::SelectPalette(dc, palette, background ? TRUE : FALSE)) {
        ::RealizePalette(dc);
    }
    ~CRealizedPalette() {
        if (m_hPrevious != nullptr) {
            ::SelectPalette(m_hDC, m_hPrevious, FALSE);
            ::RealizePalette(m_hDC);
        }
    }
    CRealizedPalette(const CRealizedPalette&) = delete;
    CRealizedPalette& operator=(const CRealizedPalette&) = delete;

private:
    HDC m_hDC;
    HPALETTE m_hPrevious;
};

// A movable global memory block (a packed DIB), freed at the end.
struct CGlobalFree {
    void operator()(HGLOBAL block) const { ::GlobalFree(block); }
};
using CDibBlock = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, CGlobalFree>;
