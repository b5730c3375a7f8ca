// Drives a running QUELMARIS.EXE from outside, as a user's tools would see it:
// finds its main window and prints its state, or sends it input.
//   qmdriver wait [SECONDS]      wait for the main window to show and its picture on
//                                the screen to settle, print its state
//   qmdriver info                print the main window's state
//   qmdriver keyup VK            press and release a key (virtual-key code) in the
//                                main window once it is in front
//   qmdriver dblclick PATH       double-click a child, by its path of control ids (22/17/5)
//   qmdriver syscommand ID       choose a system-menu command
//   qmdriver messagebox TITLE [SECONDS] [BUTTON]
//                                wait for a message box, print its text, press the
//                                button (its id; OK when not given)
//   qmdriver close               close the window through its system menu
//   qmdriver screen              print the screen size
//   qmdriver rect PATH           print where a child is on the screen, for grabbing it
//   qmdriver pixels PATH RRGGBB [PERCENT]
//                                count the pixels of one colour on screen within a
//                                child (the top PERCENT of its rows, default 100),
//                                and the runs of adjacent columns that hold it
//   qmdriver snap PATH FILE      write a child as drawn on the screen to a 24-bit BMP
//   qmdriver combo PATH INDEX    select an entry of a combo box
//   qmdriver settext PATH TEXT   set a control's text
//   qmdriver button PATH         click a dialog's button
//   qmdriver find CLASS [SECONDS]
//                                wait for a shown top-level window of the class, print
//                                its X window and where it is
//   qmdriver pattern FILE X Y    show a BMP file in a topmost window at X, Y until closed
// A PATH may start with "CAPTION:" to start from another top-level window
// than the main one ("Capture Picture:23").
//   qmdriver tray                print where the taskbar is on the screen and the text
//                                of every tooltip shown (the tray's names its icon)
//   qmdriver startup             print the user's start-up folder as the platform reports it
//   qmdriver dialog CAPTION ID [SECONDS]
//                                wait for a shown top-level window with the caption and
//                                print where it (ID 0) or its control ID is on the screen;
//                                fails when there is none
//   qmdriver clicked CAPTION ID [SECONDS]
//                                wait until a click on a dialog's control has been
//                                taken: the focus in it and no button held, or the
//                                dialog gone, hidden or disabled; fails when not
//   qmdriver dialogtext CAPTION ID [SECONDS]
//                                the same, printing the control's text with its line
//                                breaks as "|"
//   qmdriver dialoglines CAPTION ID [SECONDS]
//                                the same for a list box: each of its lines, in order
//   qmdriver windows             once the main window's thread has taken what it was
//                                sent, print the program's other shown top-level windows
//   qmdriver usage               print how many windows (shown or not, children
//                                included) and GDI objects the program holds
//   qmdriver serve               take the commands above (but pattern) from standard
//                                input, one a line, until it ends
// Every reading of the screen waits until two captures in a row agree.
#include <windows.h>
#include <commctrl.h>
#include <winternl.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dib_surface.h"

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
    std::printf("window x=%ld y=%ld w=%ld h=%ld visible=%d enabled=%d\n", r.left, r.top,
                r.right - r.left, r.bottom - r.top, ::IsWindowVisible(hwnd) ? 1 : 0,
                ::IsWindowEnabled(hwnd) ? 1 : 0);
    std::printf("client w=%ld h=%ld\n", client.right, client.bottom);
    std::printf("style=%08lx exstyle=%08lx\n", ::GetWindowLongA(hwnd, GWL_STYLE),
                ::GetWindowLongA(hwnd, GWL_EXSTYLE));
    std::printf("caption=%s\n", caption);
    ::EnumChildWindows(hwnd, PrintChild, reinterpret_cast<LPARAM>(hwnd));
}

// A child by its path of control ids from the main window, e.g. "22/17/5"
// for day cell 5 of the day grid (17) of the calendar (22); "0" is the window.
// "Capture Picture:23" starts from the top-level window of that caption.
HWND ChildByPath(HWND hwnd, const char* path) {
    if (const char* colon = std::strchr(path, ':')) {
        hwnd = ::FindWindowA(nullptr, std::string(path, colon).c_str());
        path = colon + 1;
    }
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

// A window as drawn on the screen, the top PERCENT of its rows, as 0x00RRGGBB.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;
};

Capture CaptureOnce(HWND hwnd, int percent) {
    RECT r;
    ::GetWindowRect(hwnd, &r);
    Capture capture;
    capture.width = r.right - r.left;
    capture.height = (r.bottom - r.top) * percent / 100;
    if (capture.width <= 0 || capture.height <= 0) {
        return capture;
    }
    HDC screen = ::GetDC(nullptr);
    capture.pixels = DcPixels(screen, r.left, r.top, capture.width, capture.height);
    ::ReleaseDC(nullptr, screen);
    return capture;
}

// Waits until the window's picture on the screen holds still (two captures
// 150 ms apart agree), for at most the given seconds; the last capture.
Capture CaptureSettled(HWND hwnd, int percent, int seconds = 20) {
    Capture last = CaptureOnce(hwnd, percent);
    for (int tries = seconds * 1000 / 150; tries > 0; --tries) {
        ::Sleep(150);
        Capture next = CaptureOnce(hwnd, percent);
        const bool same =
            next.width == last.width && next.height == last.height && next.pixels == last.pixels;
        last = std::move(next);
        if (same) {
            break;
        }
    }
    return last;
}

// Counts, as drawn on the screen, the pixels of one colour in the top part of
// a window, and how many separate groups of columns (letters, say) hold it.
void CountPixels(HWND hwnd, COLORREF colour, int percent) {
    const Capture capture = CaptureSettled(hwnd, percent);
    // A window that went away meanwhile gives no picture.
    if (capture.pixels.size() != static_cast<std::size_t>(capture.width) * capture.height) {
        std::printf("pixels none\n");
        return;
    }
    const DWORD wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    long count = 0;
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < capture.width; ++x) {
        bool found = false;
        for (int y = 0; y < capture.height; ++y) {
            if (capture.pixels[y * capture.width + x] == wanted) {
                ++count;
                found = true;
            }
        }
        runs += found && !inRun;
        inRun = found;
    }
    std::printf("pixels count=%ld runs=%d area=%d\n", count, runs, capture.width * capture.height);
}

// The window as drawn on the screen, as a bottom-up 24-bit BMP file.
bool WriteSnapshot(HWND hwnd, const char* path) {
    const Capture capture = CaptureSettled(hwnd, 100);
    const int stride = (capture.width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + stride * capture.height;
    info.biSize = sizeof info;
    info.biWidth = capture.width;
    info.biHeight = capture.height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        return false;
    }
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::vector<unsigned char> row(stride, 0);
    for (int y = capture.height - 1; y >= 0; --y) {
        for (int x = 0; x < capture.width; ++x) {
            const DWORD pixel = capture.pixels[y * capture.width + x];
            row[x * 3] = pixel & 0xFF;
            row[x * 3 + 1] = (pixel >> 8) & 0xFF;
            row[x * 3 + 2] = (pixel >> 16) & 0xFF;
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    return std::fclose(out) == 0;
}

void PrintScreenRect(HWND hwnd) {
    RECT r;
    ::GetWindowRect(hwnd, &r);
    std::printf("rect x=%ld y=%ld w=%ld h=%ld\n", r.left, r.top, r.right - r.left,
                r.bottom - r.top);
}

void PrintControlText(HWND hwnd) {
    // Asked of the control itself: the text of another process's edit control
    // is not its window title.
    char text[1024] = "";
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                          SMTO_NORMAL, 5000, &ignored);
    std::string line;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\r' && p[1] == '\n') continue;
        line += *p == '\n' ? '|' : *p;
    }
    std::printf("text=%s\n", line.c_str());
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

struct DescendantSearch {
    int id;
    HWND found;
};

BOOL CALLBACK FindDescendant(HWND child, LPARAM search) {
    auto* s = reinterpret_cast<DescendantSearch*>(search);
    if (::GetDlgCtrlID(child) == s->id) {
        s->found = child;
        return FALSE;
    }
    return TRUE;
}

// A shown top-level window with the caption, waited for up to the given
// seconds, or its control: a direct child first, else any descendant (the
// controls of a property sheet's page).
HWND FindDialogControl(const char* caption, int id, int seconds) {
    HWND dialog = nullptr;
    for (int tenths = seconds * 10;; --tenths) {
        dialog = ::FindWindowA(nullptr, caption);
        if ((dialog != nullptr && ::IsWindowVisible(dialog)) || tenths <= 0) {
            break;
        }
        ::Sleep(100);
    }
    if (dialog == nullptr || !::IsWindowVisible(dialog) || id == 0) {
        return dialog != nullptr && ::IsWindowVisible(dialog) ? dialog : nullptr;
    }
    if (HWND child = ::GetDlgItem(dialog, id)) {
        return child;
    }
    DescendantSearch search{id, nullptr};
    ::EnumChildWindows(dialog, FindDescendant, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Whether a click on the control has been taken, waited for up to the given
// seconds: its thread has the keyboard focus in it and no button held, or
// its dialog no longer takes input (gone, hidden, or under a dialog the click
// opened).
bool ClickTaken(const char* caption, int id, int seconds) {
    for (int hundredths = seconds * 100;; --hundredths) {
        HWND dialog = FindDialogControl(caption, 0, 0);
        HWND control = dialog != nullptr ? FindDialogControl(caption, id, 0) : nullptr;
        if (control == nullptr || !::IsWindowEnabled(dialog)) {
            return true;
        }
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        if (::GetGUIThreadInfo(::GetWindowThreadProcessId(control, nullptr), &thread) &&
            (thread.hwndFocus == control || ::IsChild(control, thread.hwndFocus)) &&
            thread.hwndCapture == nullptr) {
            return true;
        }
        if (hundredths <= 0) {
            return false;
        }
        ::Sleep(10);
    }
}

// A message box with the title, waited for up to the given seconds; prints
// what it says and answers it, or says there was none. Returns once the box
// has gone: the answer is posted, and a message sent to its thread before
// the box has taken it would find the box still open.
void AnswerMessageBox(const char* title, int seconds, int button) {
    HWND box = nullptr;
    for (int tenths = seconds * 10; box == nullptr && tenths > 0; --tenths) {
        box = ::FindWindowA("#32770", title);
        // The box is there before its text; it shows once it has it.
        if (box != nullptr && !::IsWindowVisible(box)) {
            box = nullptr;
        }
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
    ::PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
    for (int tenths = seconds * 10; ::IsWindow(box) && tenths > 0; --tenths) {
        ::Sleep(100);
    }
    if (::IsWindow(box)) {
        std::fprintf(stderr, "the message box stayed after the answer\n");
    }
}

HBITMAP g_pattern = nullptr;

LRESULT CALLBACK PatternProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(hwnd, &paint);
        HDC memory = ::CreateCompatibleDC(dc);
        HGDIOBJ previous = ::SelectObject(memory, g_pattern);
        BITMAP size{};
        ::GetObjectA(g_pattern, sizeof size, &size);
        ::BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, previous);
        ::DeleteDC(memory);
        ::EndPaint(hwnd, &paint);
        return 0;
    }
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

// Shows the picture in a topmost window without frame at x, y (desktop
// pixels), drawn one to one, until the window is closed or the process ends.
// The window never takes the activation: taken when the program hides a
// window, it raised the pattern over a window the program had just shown.
int ShowPattern(const char* file, int x, int y) {
    g_pattern = static_cast<HBITMAP>(
        ::LoadImageA(nullptr, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (g_pattern == nullptr) {
        std::fprintf(stderr, "cannot read %s\n", file);
        return 1;
    }
    BITMAP size{};
    ::GetObjectA(g_pattern, sizeof size, &size);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = PatternProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QmPattern";
    ::RegisterClassA(&windowClass);
    // Disabled, it is never chosen when the active window hides.
    HWND window = ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "QmPattern", "QmPattern",
                                    WS_POPUP | WS_DISABLED, x, y, size.bmWidth, size.bmHeight,
                                    nullptr, nullptr, windowClass.hInstance, nullptr);
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::DispatchMessageA(&msg);
    }
    return 0;
}

// Waits for a shown top-level window of the class; prints its X window (Wine's
// display driver keeps it as a property), whose place in the X server's stack
// decides where a real click goes, and where it is.
void FindShownWindow(const char* className, int seconds) {
    for (int tenths = seconds * 10; tenths >= 0; --tenths) {
        HWND window = ::FindWindowA(className, nullptr);
        if (window != nullptr && ::IsWindowVisible(window)) {
            std::printf("xwindow=0x%lx ", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(
                                              ::GetPropA(window, "__wine_x11_whole_window"))));
            PrintScreenRect(window);
            return;
        }
        ::Sleep(100);
    }
    std::printf("none\n");
}

struct OtherWindows {
    HWND main;
    DWORD process;
    std::vector<std::string> lines;
};

BOOL CALLBACK CollectOtherWindow(HWND window, LPARAM others) {
    auto* o = reinterpret_cast<OtherWindows*>(others);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != o->process || window == o->main || !::IsWindowVisible(window)) {
        return TRUE;
    }
    char className[64] = "";
    char caption[256] = "";
    ::GetClassNameA(window, className, sizeof className);
    ::GetWindowTextA(window, caption, sizeof caption);
    o->lines.push_back(std::string("window ") + className + " \"" + caption + "\"");
    return TRUE;
}

// The program's shown top-level windows besides the main one, one line each
// in order, looked at once: after a round trip through the main window's
// thread, so what it was doing when asked has been done.
bool PrintOtherWindows(HWND main) {
    DWORD_PTR ignored = 0;
    if (::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored) == 0) {
        std::fprintf(stderr, "the main window did not answer\n");
        return false;
    }
    OtherWindows others{main, 0, {}};
    ::GetWindowThreadProcessId(main, &others.process);
    ::EnumWindows(CollectOtherWindow, reinterpret_cast<LPARAM>(&others));
    std::sort(others.lines.begin(), others.lines.end());
    if (others.lines.empty()) {
        std::printf("windows none\n");
    }
    for (const std::string& line : others.lines) {
        std::printf("%s\n", line.c_str());
    }
    return true;
}

BOOL CALLBACK PrintShownTooltip(HWND window, LPARAM) {
    char className[32] = "";
    ::GetClassNameA(window, className, sizeof className);
    if (::lstrcmpiA(className, TOOLTIPS_CLASSA) == 0 && ::IsWindowVisible(window)) {
        // Asked, not read from the window: a tooltip answers with its tool's text.
        char text[256] = "";
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                              SMTO_ABORTIFHUNG, 2000, &ignored);
        std::printf("tooltip text=\"%s\"\n", text);
    }
    return TRUE;
}

struct WindowCount {
    DWORD process;
    int count;
};

BOOL CALLBACK CountChildWindow(HWND, LPARAM lParam) {
    ++reinterpret_cast<WindowCount*>(lParam)->count;
    return TRUE;
}

BOOL CALLBACK CountProcessWindows(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<WindowCount*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == search.process) {
        ++search.count;
        ::EnumChildWindows(window, CountChildWindow, lParam);
    }
    return TRUE;
}

// The GDI objects of another process, which GetGuiResources does not count
// under Wine: the typed entries of the handle table its PEB points to (Wine's
// layout: 0x10000 entries of 24 bytes, the type at byte 14). -1 when the
// table cannot be read.
int CountGdiObjects(DWORD processId) {
    constexpr std::size_t kEntries = 0x10000, kEntrySize = 24, kTypeOffset = 14;
    constexpr std::size_t kPebHandleTable = 0x94;
    using QueryProcess = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    if (query == nullptr) return -1;
    HANDLE process =
        ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr) return -1;
    int count = -1;
    PROCESS_BASIC_INFORMATION basic{};
    DWORD table = 0;
    std::vector<unsigned char> entries(kEntries * kEntrySize);
    if (query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) == 0 &&
        ::ReadProcessMemory(process, static_cast<char*>(static_cast<void*>(basic.PebBaseAddress)) +
                                         kPebHandleTable,
                            &table, sizeof table, nullptr) &&
        table != 0 &&
        ::ReadProcessMemory(process, reinterpret_cast<void*>(static_cast<UINT_PTR>(table)),
                            entries.data(), entries.size(), nullptr)) {
        count = 0;
        for (std::size_t i = 0; i < kEntries; ++i)
            count += entries[i * kEntrySize + kTypeOffset] != 0 ? 1 : 0;
    }
    ::CloseHandle(process);
    return count;
}

struct CaptionCount {
    const char* caption;
    int count;
};

BOOL CALLBACK CountShownWithCaption(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<CaptionCount*>(lParam);
    char caption[256] = "";
    ::GetWindowTextA(window, caption, sizeof caption);
    if (::IsWindowVisible(window) && std::strcmp(caption, search.caption) == 0) ++search.count;
    return TRUE;
}

}  // namespace

// One command, its words as a command line gives them.
int Run(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: qmdriver wait|info|keyup|dblclick|close|screen|tray|startup|count|front ...\n");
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
    if (std::strcmp(command, "tray") == 0) {
        HWND taskbar = ::FindWindowA("Shell_TrayWnd", nullptr);
        if (taskbar == nullptr) {
            std::printf("no taskbar\n");
            return 1;
        }
        PrintScreenRect(taskbar);
        ::EnumWindows(PrintShownTooltip, 0);
        return 0;
    }
    if (std::strcmp(command, "startup") == 0) {
        char folder[MAX_PATH] = "";
        if (FAILED(
                ::SHGetFolderPathA(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, folder))) {
            return 1;
        }
        std::printf("%s\n", folder);
        return 0;
    }
    if (std::strcmp(command, "pattern") == 0 && argc > 4) {
        return ShowPattern(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
    if (std::strcmp(command, "find") == 0 && argc > 2) {
        FindShownWindow(argv[2], argc > 3 ? std::atoi(argv[3]) : 20);
        return 0;
    }
    if (std::strcmp(command, "count") == 0 && argc > 2) {
        CaptionCount search{argv[2], 0};
        ::EnumWindows(CountShownWithCaption, reinterpret_cast<LPARAM>(&search));
        std::printf("count=%d\n", search.count);
        return 0;
    }
    if (std::strcmp(command, "front") == 0) {
        char caption[256] = "";
        ::GetWindowTextA(::GetForegroundWindow(), caption, sizeof caption);
        std::printf("front=%s\n", caption);
        return 0;
    }
    HWND hwnd = FindMainWindow();
    if (std::strcmp(command, "wait") == 0) {
        int tenths = (argc > 2 ? std::atoi(argv[2]) : 30) * 10;
        while ((hwnd == nullptr || !::IsWindowVisible(hwnd)) && tenths-- > 0) {
            ::Sleep(100);
            hwnd = FindMainWindow();
        }
        // Settled: its thread has taken all it was sent, and it is drawn.
        DWORD_PTR ignored = 0;
        if (hwnd != nullptr &&
            ::SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored) != 0) {
            CaptureSettled(hwnd, 100, tenths > 0 ? tenths / 10 + 1 : 1);
        }
    }
    if (hwnd == nullptr) {
        std::fprintf(stderr, "no Quelmaris window\n");
        return 1;
    }
    if (std::strcmp(command, "wait") == 0 || std::strcmp(command, "info") == 0) {
        PrintState(hwnd);
    } else if (std::strcmp(command, "keyup") == 0 && argc > 2) {
        // Through the input queue, so the key reaches the focused window as a
        // user's would; what the key does is for the caller to wait for.
        ::SetForegroundWindow(hwnd);
        for (int tenths = 50; ::GetForegroundWindow() != hwnd && tenths > 0; --tenths) {
            ::Sleep(100);
        }
        WORD vk = static_cast<WORD>(std::atoi(argv[2]));
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wVk = input[1].ki.wVk = vk;
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, input, sizeof(INPUT));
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
        AnswerMessageBox(argv[2], argc > 3 ? std::atoi(argv[3]) : 20,
                         argc > 4 ? std::atoi(argv[4]) : IDOK);
    } else if (std::strcmp(command, "snap") == 0 && argc > 3) {
        HWND target = ChildByPath(hwnd, argv[2]);
        if (target == nullptr || !WriteSnapshot(target, argv[3])) {
            std::fprintf(stderr, "cannot write %s of %s\n", argv[3], argv[2]);
            return 1;
        }
    } else if ((std::strcmp(command, "combo") == 0 || std::strcmp(command, "settext") == 0 ||
                std::strcmp(command, "button") == 0) &&
               argc > 2) {
        HWND target = ChildByPath(hwnd, argv[2]);
        if (target == nullptr) {
            std::fprintf(stderr, "no child %s\n", argv[2]);
            return 1;
        }
        if (command[0] == 'c' && argc > 3) {
            ::SendMessageA(target, CB_SETCURSEL, std::strtoul(argv[3], nullptr, 10), 0);
        } else if (command[0] == 's' && argc > 3) {
            ::SendMessageA(target, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3]));
        } else {
            ::PostMessageA(::GetParent(target), WM_COMMAND,
                           MAKEWPARAM(::GetDlgCtrlID(target), BN_CLICKED),
                           reinterpret_cast<LPARAM>(target));
        }
    } else if (std::strcmp(command, "dialog") == 0 && argc > 3) {
        HWND target =
            FindDialogControl(argv[2], std::atoi(argv[3]), argc > 4 ? std::atoi(argv[4]) : 10);
        if (target == nullptr) {
            std::printf("dialog none\n");
            return 1;
        }
        PrintScreenRect(target);
    } else if (std::strcmp(command, "clicked") == 0 && argc > 3) {
        return ClickTaken(argv[2], std::atoi(argv[3]), argc > 4 ? std::atoi(argv[4]) : 10) ? 0 : 1;
    } else if (std::strcmp(command, "dialogtext") == 0 && argc > 3) {
        HWND target =
            FindDialogControl(argv[2], std::atoi(argv[3]), argc > 4 ? std::atoi(argv[4]) : 10);
        if (target == nullptr) {
            std::printf("dialog none\n");
            return 1;
        }
        PrintControlText(target);
    } else if (std::strcmp(command, "dialoglines") == 0 && argc > 3) {
        HWND target =
            FindDialogControl(argv[2], std::atoi(argv[3]), argc > 4 ? std::atoi(argv[4]) : 10);
        if (target == nullptr) {
            std::printf("dialog none\n");
            return 1;
        }
        const int count = static_cast<int>(::SendMessageA(target, LB_GETCOUNT, 0, 0));
        // Asked in UTF-16: across processes Wine hands an ANSI caller the
        // UTF-16 text, and its length in characters.
        std::vector<wchar_t> line(32768);
        std::vector<char> text(65536);
        for (int i = 0; i < count; ++i) {
            line[0] = L'\0';
            ::SendMessageW(target, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
            ::WideCharToMultiByte(CP_ACP, 0, line.data(), -1, text.data(),
                                  static_cast<int>(text.size()), nullptr, nullptr);
            std::printf("%s\n", text.data());
        }
    } else if (std::strcmp(command, "windows") == 0) {
        return PrintOtherWindows(hwnd) ? 0 : 1;
    } else if (std::strcmp(command, "usage") == 0) {
        WindowCount windows{0, 0};
        ::GetWindowThreadProcessId(hwnd, &windows.process);
        ::EnumWindows(CountProcessWindows, reinterpret_cast<LPARAM>(&windows));
        std::printf("usage windows=%d gdi=%d\n", windows.count, CountGdiObjects(windows.process));
    } else if (std::strcmp(command, "close") == 0) {
        ::PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
        std::fprintf(stderr, "unknown command %s\n", command);
        return 2;
    }
    return 0;
}

// Commands from standard input, one a line, their words parted by the unit
// separator (0x1F); after each command's output, a line of the record
// separator (0x1E) and its exit status. One process for a whole test spares
// a Wine start for each look at the program.
int Serve() {
    std::string line;
    for (int c; (c = std::getchar()) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        std::vector<std::string> words{"qmdriver"};
        for (std::size_t start = 0;;) {
            const std::size_t end = line.find('\x1f', start);
            words.push_back(line.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        std::vector<char*> args;
        for (std::string& word : words) args.push_back(word.data());
        const int status = std::strcmp(args[1], "pattern") == 0 || std::strcmp(args[1], "serve") == 0
                               ? 2
                               : Run(static_cast<int>(args.size()), args.data());
        std::fflush(stderr);
        std::printf("\x1e%d\n", status);
        std::fflush(stdout);
        line.clear();
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "serve") == 0) {
        return Serve();
    }
    return Run(argc, argv);
}
