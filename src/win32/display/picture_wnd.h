// The picture pane: a sunken frame holding the month's picture, read from
// "<Month>.BMP" in the work folder, or from its year sub-folder when the
// picture is meant for one year only.
#pragma once

#include <memory>
#include <string>

#include "win32/display/bevel_frame.h"
#include "win32/display/xwnd.h"

// Shows one picture scaled to the window, with its palette: the one read
// from its file, or one lent by whoever owns it.
class CBmpWnd : public CXWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Forgets the picture; the next Load or paint reads the new file.
    void SetFile(const char* name);
    bool Load();
    // Shows a picture without owning it: its owner keeps it until another
    // picture, or none, is shown.
    bool SetBitmap(HBITMAP bitmap, HPALETTE palette);
    // True when realizing the palette changed any entry of the system palette.
    bool Realize(bool foreground);

    std::string m_strFile;
    // The picture shown.
    HBITMAP m_hBitmap = nullptr;
    HPALETTE m_hPalette = nullptr;
    int m_nBmpHeight = 0;
    int m_nBmpWidth = 0;

private:
    void OnPaint();
    void ForgetPicture();

    // The picture read from m_strFile.
    CBitmap m_fileBitmap;
    CPalette m_filePalette;
};

class CPictureWnd : public CXWnd {
public:
    CPictureWnd();
    ~CPictureWnd() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool SetColor(COLORREF colour) override;

    // Loads the displayed year's picture of the month, or else the month's own.
    void LoadMonthPicture(const char* monthName);
    // Places the picture in the frame, keeping the proportions of pictures up to 4:3.
    void FitPicture();

    std::unique_ptr<CBevelFrame> m_pFrame;
    std::unique_ptr<CBmpWnd> m_pBmpWnd;
    std::string m_strFile;

private:
    int OnCreate();
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint();
};
