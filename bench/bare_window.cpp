// The baseline of the whole-program benchmark: a bare Win32 window with a
// message loop and nothing else, built like the program.
#include <windows.h>

namespace {

// Window procedure: WM_DESTROY posts a quit message so the loop in WinMain ends when the window is
// closed; every other message goes to the default procedure.
LRESULT CALLBACK BareProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(wnd, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = BareProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "BareWindow";
    // RegisterClassA returns 0 on failure, and the program then exits with 1 before any window
    // exists.
    if (::RegisterClassA(&windowClass) == 0) return 1;
    const HWND wnd =
        ::CreateWindowA("BareWindow", "Bare window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 300, 400, nullptr, nullptr, instance, nullptr);
    if (wnd == nullptr) return 1;
    ::ShowWindow(wnd, showCommand);
    ::UpdateWindow(wnd);
    MSG msg;
    // GetMessageA returns 0 on WM_QUIT and -1 on error, so the > 0 test ends the loop in both
    // cases.
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return 0;
}
