// Small owners of GDI resources, and the wait cursor: each gives its object
// back or deletes it at the end of its scope, so no drawing code frees
// anything by hand.
#pragma once

#include <windows.h>

// Owns one GDI object (pen, brush, font, bitmap, palette) and deletes it.
template <class THandle>
class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(THandle handle) : m_handle(handle) {}
    ~CGdiObject() { Reset(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    // Ownership moves; the holder moved from is left empty.
    CGdiObject(CGdiObject&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    CGdiObject& operator=(CGdiObject&& other) noexcept {
        if (this != &other) {
            Reset(other.m_handle);
            other.m_handle = nullptr;
        }
        return *this;
    }

    // Deletes the object held and takes the new one.
    void Reset(THandle handle = nullptr) {
        if (m_handle != nullptr) {
            ::DeleteObject(m_handle);
        }
        m_handle = handle;
    }
    operator THandle() const { return m_handle; }

private:
    THandle m_handle = nullptr;
};

using CPen = CGdiObject<HPEN>;
using CBrush = CGdiObject<HBRUSH>;
using CFont = CGdiObject<HFONT>;

using CBitmap = CGdiObject<HBITMAP>;
using CPalette = CGdiObject<HPALETTE>;

// A memory device context compatible with another, deleted at the end of the scope.
class CMemoryDC {
public:
    explicit CMemoryDC(HDC compatibleWith) : m_hDC(::CreateCompatibleDC(compatibleWith)) {}
    ~CMemoryDC() {
        if (m_hDC != nullptr) {
            ::DeleteDC(m_hDC);
        }
    }
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HDC m_hDC;
};

// Selects a GDI object into a DC for one scope. A null object selects nothing,
// so the DC keeps its own (e.g. the default font when no font could be fitted).
class CSelectObject {
public:
    CSelectObject(HDC dc, HGDIOBJ object)
        : m_hDC(dc), m_hPrevious(object ? ::SelectObject(dc, object) : nullptr) {}
    ~CSelectObject() {
        if (m_hPrevious != nullptr) {
            ::SelectObject(m_hDC, m_hPrevious);
        }
    }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hPrevious;
};

// Selects a palette into a DC for one scope; the previous one goes back as a
// background palette unless restoreInBackground says otherwise. A null
// palette selects nothing.
class CSelectPalette {
public:
    CSelectPalette(HDC dc, HPALETTE palette, bool background, bool restoreInBackground = true)
        : m_hDC(dc),
          m_hPrevious(palette ? ::SelectPalette(dc, palette, background) : nullptr),
          m_bRestoreInBackground(restoreInBackground) {}
    ~CSelectPalette() {
        if (m_hPrevious != nullptr) {
            ::SelectPalette(m_hDC, m_hPrevious, m_bRestoreInBackground);
        }
    }
    CSelectPalette(const CSelectPalette&) = delete;
    CSelectPalette& operator=(const CSelectPalette&) = delete;

private:
    HDC m_hDC;
    HPALETTE m_hPrevious;
    bool m_bRestoreInBackground;
};

// The hourglass for the scope of a slow step; the arrow comes back after it.
class CWaitCursor {
public:
    CWaitCursor() { ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT)); }
    ~CWaitCursor() { ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW)); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
