// Times saving a full-screen capture under Windows (or Wine): the device
// bitmap made device-independent, and the BMP file written.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "win32/capture/capture_save.h"
#include "win32/framework/gdi.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Mean milliseconds per run over at least five runs and a second of work.
template <typename Work>
double MeanMilliseconds(Work work) {
    using Clock = std::chrono::steady_clock;
    Clock::duration elapsed{};
    int nRuns = 0;
    while (nRuns < 5 || elapsed < std::chrono::seconds(1)) {
        const Clock::time_point start = Clock::now();
        work();
        elapsed += Clock::now() - start;
        ++nRuns;
    }
    return std::chrono::duration<double, std::milli>(elapsed).count() / nRuns;
}

// A display-compatible bitmap with a picture in it, as a capture would be.
HBITMAP MakeCapture() {
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kWidth, kHeight);
    HDC memory = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    for (int y = 0; y < kHeight; y += 16)
        for (int x = 0; x < kWidth; x += 16) {
            HBRUSH brush = ::CreateSolidBrush(RGB(x / 4, y / 3, (x + y) % 256));
            const RECT cell{x, y, x + 16, y + 16};
            ::FillRect(memory, &cell, brush);
            ::DeleteObject(brush);
        }
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    return bitmap;
}

}  // namespace

int main() {
    const CBitmap capture(MakeCapture());
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "qm_capture_timing.bmp";

    WORD status = kDibWritten;
    const double dib = MeanMilliseconds([&] { CDibBlock block = BitmapToDib(capture, nullptr); });
    const double save = MeanMilliseconds([&] {
        const CDibBlock block = BitmapToDib(capture, nullptr);
        if (WriteDib(path.c_str(), block.get()) != kDibWritten) status = kDibNotWritten;
    });
    ::DeleteFileA(path.c_str());
    if (status != kDibWritten) {
        std::fprintf(stderr, "the capture could not be written\n");
        return 1;
    }
    std::printf("%dx%d capture, 24 bits: DIB %.2f ms, DIB and file %.2f ms (goal 30 ms)\n", kWidth,
                kHeight, dib, save);
    return 0;
}
