// A window for an appointment to close: a top-level window with the title
// given on the command line and a message loop that only a quit message ends.
// Exits with 0 then; a close request alone does not end it.
#include <windows.h>

namespace {

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) return 0;
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    WNDCLASSA wc{};
    wc.lpfnWndProc = &WndProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "QmQuitProbe";
    ::RegisterClassA(&wc);
    HWND hwnd = ::CreateWindowExA(0, wc.lpszClassName, argv[1], WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  700, 50, 240, 120, nullptr, nullptr, wc.hInstance, nullptr);
    if (hwnd == nullptr) return 3;
    MSG msg;
    BOOL result;
    while ((result = ::GetMessageA(&msg, nullptr, 0, 0)) > 0) ::DispatchMessageA(&msg);
    return result == 0 ? 0 : 4;
}
