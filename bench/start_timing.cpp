// Starts a program and prints how long it took until one of its top-level
// windows was visible; the program runs on.
//   start_timing PROGRAM
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Shared by the polling loop and the callback: the started process's id, and found, which the
// callback sets.
struct Search {
    DWORD processId;
    bool found;
};

// Called by EnumWindows once per top-level window; returning FALSE stops the enumeration at the
// first visible window of the started process.
BOOL CALLBACK NoteVisible(HWND wnd, LPARAM lParam) {
    auto& search = *reinterpret_cast<Search*>(lParam);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(wnd, &processId);
    if (processId == search.processId && ::IsWindowVisible(wnd)) {
        search.found = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: start_timing PROGRAM\n");
        return 2;
    }
    // Quoting keeps a program path with spaces as one argument; the text goes to CreateProcessA as
    // a writable buffer.
    std::string commandLine = std::string("\"") + argv[1] + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The clock starts before CreateProcessA, so the time of creating the process is counted too.
    const auto start = std::chrono::steady_clock::now();
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        std::fprintf(stderr, "%s could not be started\n", argv[1]);
        return 1;
    }
    Search search{process.dwProcessId, false};
    while (!search.found) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
            std::fprintf(stderr, "%s showed no window within a minute\n", argv[1]);
            return 1;
        }
        // The 1 ms wait both paces the polling and notices a program that exits before showing any
        // window.
        if (::WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) {
            std::fprintf(stderr, "%s ended without a window\n", argv[1]);
            return 1;
        }
        ::EnumWindows(NoteVisible, reinterpret_cast<LPARAM>(&search));
    }
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    // Only the rounded milliseconds go to standard output; every failure is reported on standard
    // error instead.
    std::printf("%.0f\n", elapsed.count());
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return 0;
}
