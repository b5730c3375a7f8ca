// Drives a running QUELMARIS.EXE from outside, as a user's tools would see it:
// finds its main window and prints its state, or sends it input.
//   qmdriver wait [seconds]      wait for the main window, print its state
//   qmdriver info                print the main window's state
//   qmdriver keyup VK            press and release a key (virtual-key code)
//   qmdriver dblclick PATH       double-click a child, by its path of control ids (22/17/5)
//   qmdriver syscommand ID       choose a system-menu command
//   qmdriver messagebox TITLE    wait for a message box, print its text, press OK
//   qmdriver close               close the window through its system menu
//   qmdriver screen              print the screen size
//   qmdriver rect PATH           print where a child is on the screen, for grabbing it
//   qmdriver pixels PATH RRGGBB [PERCENT]
//                                count the pixels of one colour on screen within a
//                                child (the top PERCENT of its rows, default 100),
//                                and the runs of adjacent columns that hold it
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HWND FindMainWindow() {
    return ::FindWindowA("QuelmarisFrame", nullptr);
}

BOOL CALLBACK PrintChild(HWND child, LPARAM parent) {
    RECT r;
    ::GetWindowRect(child, &r);
    POINT origin{r.left, r.top};
    ::ScreenToClient(::GetParent(child), &origin);
    char text[128] = "";
    ::GetWindowTextA(child, text, sizeof text);
    HWND owner = ::GetParent(child);
    std::printf("child id=%d parent=%d text=\"%s\" x=%ld y=%ld w=%ld h=%ld visible=%d\n",
                ::GetDlgCtrlID(child),
                owner == reinterpret_cast<HWND>(parent) ? 0 : ::GetDlgCtrlID(owner), text, origin.x,
                origin.y, r.right - r.left, r.bottom - r.top, ::IsWindowVisible(child) ? 1 : 0);
    return TRUE;
}

void PrintState(HWND hwnd) {
    RECT r;
    ::GetWindowRect(hwnd, &r);
    RECT client;
    ::GetClientRect(hwnd, &client);
    char caption[256] = "";
    ::GetWindowTextA(hwnd, caption, sizeof caption);
    std::printf("window x=%ld y=%ld w=%ld h=%ld\n", r.left, r.top, r.right - r.left,
                r.bottom - r.top);
    std::printf("client w=%ld h=%ld\n", client.right, client.bottom);
    std::printf("style=%08lx exstyle=%08lx\n", ::GetWindowLongA(hwnd, GWL_STYLE),
                ::GetWindowLongA(hwnd, GWL_EXSTYLE));
    std::printf("caption=%s\n", caption);
    ::EnumChildWindows(hwnd, PrintChild, reinterpret_cast<LPARAM>(hwnd));
}

// A child by its path of control ids from the main window, e.g. "22/17/5"
// for day cell 5 of the day grid (17) of the calendar (22); "0" is the window.
HWND ChildByPath(HWND hwnd, const char* path) {
    for (const char* p = path; *p != '\0' && hwnd != nullptr;) {
        char* end = nullptr;
        long id = std::strtol(p, &end, 10);
        if (end == p) {
            return nullptr;
        }
        if (id != 0) {
            hwnd = ::GetDlgItem(hwnd, static_cast<int>(id));
        }
        p = *end == '/' ? end + 1 : end;
    }
    return hwnd;
}

// Counts, as drawn on the screen, the pixels of one colour in the top part of
// a window, and how many separate groups of columns (letters, say) hold it.
void CountPixels(HWND hwnd, COLORREF colour, int percent) {
    RECT r;
    ::GetWindowRect(hwnd, &r);
    const int width = r.right - r.left;
    const int height = (r.bottom - r.top) * percent / 100;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    const auto* pixels = static_cast<const DWORD*>(bits);
    const DWORD wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    long count = 0;
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < width; ++x) {
        bool found = false;
        for (int y = 0; y < height; ++y) {
            if ((pixels[y * width + x] & 0xFFFFFF) == wanted) {
                ++count;
                found = true;
            }
        }
        runs += found && !inRun;
        inRun = found;
    }
    std::printf("pixels count=%ld runs=%d area=%d\n", count, runs, width * height);
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

void PrintScreenRect(HWND hwnd) {
    RECT r;
    ::GetWindowRect(hwnd, &r);
    std::printf("rect x=%ld y=%ld w=%ld h=%ld\n", r.left, r.top, r.right - r.left,
                r.bottom - r.top);
}

BOOL CALLBACK AppendStaticText(HWND child, LPARAM text) {
    char className[16] = "";
    ::GetClassNameA(child, className, sizeof className);
    if (::lstrcmpiA(className, "Static") == 0) {
        char buffer[256] = "";
        ::GetWindowTextA(child, buffer, sizeof buffer);
        ::lstrcatA(reinterpret_cast<char*>(text), buffer);
    }
    return TRUE;
}

// A message box with the title, waited for up to two seconds; prints what it
// says and answers it, or says there was none.
void AnswerMessageBox(const char* title) {
    HWND box = nullptr;
    for (int tenths = 20; box == nullptr && tenths > 0; --tenths) {
        box = ::FindWindowA("#32770", title);
        if (box == nullptr) {
            ::Sleep(100);
        }
    }
    if (box == nullptr) {
        std::printf("messagebox none\n");
        return;
    }
    char text[1024] = "";
    ::EnumChildWindows(box, AppendStaticText, reinterpret_cast<LPARAM>(text));
    std::printf("messagebox text=%s\n", text);
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: qmdriver wait|info|keyup|dblclick|close|screen ...\n");
        return 2;
    }
    const char* command = argv[1];
    if (std::strcmp(command, "screen") == 0) {
        HDC screen = ::GetDC(nullptr);
        std::printf("screen w=%d h=%d\n", ::GetDeviceCaps(screen, HORZRES),
                    ::GetDeviceCaps(screen, VERTRES));
        ::ReleaseDC(nullptr, screen);
        return 0;
    }
    HWND hwnd = FindMainWindow();
    if (std::strcmp(command, "wait") == 0) {
        int tenths = (argc > 2 ? std::atoi(argv[2]) : 30) * 10;
        // Visible and settled: the first tick has run once the window is shown.
        while ((hwnd == nullptr || !::IsWindowVisible(hwnd)) && tenths-- > 0) {
            ::Sleep(100);
            hwnd = FindMainWindow();
        }
        ::Sleep(1500);
    }
    if (hwnd == nullptr) {
        std::fprintf(stderr, "no Quelmaris window\n");
        return 1;
    }
    if (std::strcmp(command, "wait") == 0 || std::strcmp(command, "info") == 0) {
        PrintState(hwnd);
    } else if (std::strcmp(command, "keyup") == 0 && argc > 2) {
        // Through the input queue, so the key reaches the focused window as a user's would.
        ::SetForegroundWindow(hwnd);
        ::Sleep(200);
        WORD vk = static_cast<WORD>(std::atoi(argv[2]));
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wVk = input[1].ki.wVk = vk;
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, input, sizeof(INPUT));
        ::Sleep(500);
    } else if (std::strcmp(command, "dblclick") == 0 && argc > 2) {
        HWND target = ChildByPath(hwnd, argv[2]);
        if (target == nullptr) {
            std::fprintf(stderr, "no child %s\n", argv[2]);
            return 1;
        }
        ::PostMessageA(target, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
        ::Sleep(500);
    } else if (std::strcmp(command, "pixels") == 0 && argc > 3) {
        HWND target = ChildByPath(hwnd, argv[2]);
        if (target == nullptr) {
            std::fprintf(stderr, "no child %s\n", argv[2]);
            return 1;
        }
        const unsigned long rgb = std::strtoul(argv[3], nullptr, 16);
        CountPixels(target, RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF),
                    argc > 4 ? std::atoi(argv[4]) : 100);
    } else if (std::strcmp(command, "rect") == 0 && argc > 2) {
        HWND target = ChildByPath(hwnd, argv[2]);
        if (target == nullptr) {
            std::fprintf(stderr, "no child %s\n", argv[2]);
            return 1;
        }
        PrintScreenRect(target);
    } else if (std::strcmp(command, "syscommand") == 0 && argc > 2) {
        ::PostMessageA(hwnd, WM_SYSCOMMAND, std::strtoul(argv[2], nullptr, 10), 0);
    } else if (std::strcmp(command, "messagebox") == 0 && argc > 2) {
        AnswerMessageBox(argv[2]);
    } else if (std::strcmp(command, "close") == 0) {
        ::PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
        std::fprintf(stderr, "unknown command %s\n", command);
        return 2;
    }
    return 0;
}
