// A day of the calendar's one-second tick on a clock of its own, over a store
// of 10,000 appointments: a tick a second except for a sleep of 8 hours, each
// fired reminder, missed list and message box closed as soon as it opens.
// Prints the process's handles, windows, GUI objects and memory as the day
// goes on, how long the ticks took, and what fired and what was listed: every
// appointment of the day either fires or is listed, once. Whatever grows from
// the first hour to the last is a leak. Exits with 1 when not every
// appointment fired or was listed once, or when the hours after the wake-up
// grew the GDI objects, the windows, the heaps in use or the committed memory
// by more than their limits. With --short it runs only from 08:00 to 20:00,
// the sleep and three hours after it, which is what the test command runs;
// the whole day is a benchmark.
#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ctime>
#include <vector>

#include "core/base/clock.h"
#include "core/calendar/calendar_state.h"
#include "core/schedule/appt_store.h"
#include "schedule_workload.h"
#include "win32/app/appointment_alarms.h"
#include "win32/display/calendar_wnd.h"
#include "win32/framework/wnd.h"
#include "win32/framework/settings.h"
#include "win32/resources/resource.h"
#include "win32/schedule/alarm_record_file.h"
#include "win32/schedule/alarm_sound.h"
#include "win32/schedule/schedule_io_win32.h"

namespace {

constexpr char kReminderCaption[] = "You Have An Appointment:";
constexpr char kMissedCaption[] = "Missed Appointments";
constexpr int kHour = 60 * 60;
// The machine sleeps from 09:00:00 and wakes up at 17:00:00.
constexpr int kSleepFrom = 9 * kHour;
constexpr int kSleepTo = 17 * kHour;

// Seconds after midnight.
struct DayShape {
    int nFrom;
    int nTo;
};
constexpr DayShape kWholeDay{0, 24 * kHour};
constexpr DayShape kShortDay{8 * kHour, 20 * kHour};

// The bytes in use in the process's heaps, taken at the same point of every
// hour, stayed within 2.5 KiB of each other over whole days without leaks.
// About 100 reminders and 10,800 ticks fall into the hours after the wake-up,
// so a leak of 80 bytes a reminder, or of any block a tick, goes over this
// even where that variation works against it.
constexpr long kHeapGrowthLimitBytes = 4096;
// Memory outside the heaps: committed pages grew 4 to 44 KiB in such hours
// without leaks, as the heaps settle after the wake-up's missed list.
constexpr long kCommittedGrowthLimitKiB = 64;

std::time_t s_now = 0;
int s_nReminders = 0;
int s_nMessages = 0;
int s_nMissedLists = 0;
int s_nMissedLines = 0;

class CSilentSink : public ISoundSink {
public:
    void Beep() override {}
    void StartSweeps(unsigned) override {}
    void StopSweeps() override {}
};

// Every dialog of this thread (reminders and the engine's message boxes) is
// answered with OK as soon as it has been initialised.
LRESULT CALLBACK CloseDialogs(int code, WPARAM wParam, LPARAM lParam) {
    const auto& call = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call.message == WM_INITDIALOG) {
        char caption[64] = "";
        ::GetWindowTextA(call.hwnd, caption, sizeof caption);
        if (std::strcmp(caption, kMissedCaption) == 0) {
            ++s_nMissedLists;
            s_nMissedLines += static_cast<int>(
                ::SendDlgItemMessageA(call.hwnd, IDC_MISSED_LIST, LB_GETCOUNT, 0, 0));
        } else {
            ++(std::strcmp(caption, kReminderCaption) == 0 ? s_nReminders : s_nMessages);
        }
        ::PostMessageA(call.hwnd, WM_COMMAND, IDOK, 0);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Wine keeps no count of a process's GUI objects (GetGuiResources gives 0);
// but its GDI table takes a handle's low word alone, so the live objects can
// be counted by trying every low word, which costs no call to the server.
int CountGdiObjects() {
    int count = 0;
    for (UINT_PTR low = 1; low <= 0xFFFF; ++low)
        count += ::GetObjectType(reinterpret_cast<HGDIOBJ>(low)) != 0 ? 1 : 0;
    return count;
}

// Windows are counted from the trees they hang in: every low word tried with
// IsWindow was a call to the server each, seconds an hour of the day.
BOOL CALLBACK CountWindowAndChildren(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountOwnTree(HWND hwnd, LPARAM count) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    if (process == ::GetCurrentProcessId()) {
        // EnumChildWindows walks every descendant, not only the children.
        CountWindowAndChildren(hwnd, count);
        ::EnumChildWindows(hwnd, &CountWindowAndChildren, count);
    }
    return TRUE;
}

int CountOwnWindows() {
    int count = 0;
    const auto counter = reinterpret_cast<LPARAM>(&count);
    ::EnumWindows(&CountOwnTree, counter);
    // Message-only windows hang under their own parent, which EnumWindows skips.
    for (HWND hwnd = nullptr; (hwnd = ::FindWindowExA(HWND_MESSAGE, hwnd, nullptr, nullptr));)
        CountOwnTree(hwnd, counter);
    return count;
}

struct Usage {
    long nGuiGdi = 0;   // GetGuiResources, 0 under Wine
    long nGuiUser = 0;  // the same
    long nGdiObjects = 0;
    long nWindows = 0;
    long nCommittedKiB = 0;
    long nWorkingSetKiB = 0;
    long nHeapBytes = 0;
};

// The bytes of the blocks in use in every heap of the process: the C runtime's
// and the system's own.
long HeapBytesInUse() {
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr));
    heaps.resize(::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    long bytes = 0;
    for (HANDLE heap : heaps) {
        ::HeapLock(heap);
        PROCESS_HEAP_ENTRY entry{};
        while (::HeapWalk(heap, &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += static_cast<long>(entry.cbData);
        ::HeapUnlock(heap);
    }
    return bytes;
}

Usage Measure() {
    Usage usage;
    usage.nGuiGdi = static_cast<long>(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS));
    usage.nGuiUser = static_cast<long>(::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS));
    usage.nGdiObjects = CountGdiObjects();
    usage.nWindows = CountOwnWindows();
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &memory, sizeof memory);
    usage.nCommittedKiB = static_cast<long>(memory.PagefileUsage / 1024);
    usage.nWorkingSetKiB = static_cast<long>(memory.WorkingSetSize / 1024);
    usage.nHeapBytes = HeapBytesInUse();
    return usage;
}

// Plain figures, or signed ones for a growth.
void Print(const char* when, const Usage& usage, bool signs = false) {
    const char* const format =
        signs ? "%-7s GetGuiResources gdi=%+ld user=%+ld; GDI objects=%+ld windows=%+ld; "
                "committed=%+ld KiB working set=%+ld KiB heaps in use=%+ld B\n"
              : "%-7s GetGuiResources gdi=%ld user=%ld; GDI objects=%ld windows=%ld; "
                "committed=%ld KiB working set=%ld KiB heaps in use=%ld B\n";
    std::printf(format, when, usage.nGuiGdi, usage.nGuiUser, usage.nGdiObjects, usage.nWindows,
                usage.nCommittedKiB, usage.nWorkingSetKiB, usage.nHeapBytes);
    std::fflush(stdout);
}

// The occurrences of the store's appointments in the local minutes from
// `from` to `to`, counted through the day queries.
int CountOccurrences(const CTime& from, const CTime& to) {
    int count = 0;
    for (std::time_t day = from.GetTime(); day <= to.GetTime() + 24 * 60 * 60;
         day += 24 * 60 * 60) {
        const CTime date(day);
        g_apptStore.BeginDay(date);
        while (const CAppt* appt = g_apptStore.NextOnDay()) {
            const CTime at(date.GetYear(), date.GetMonth(), date.GetDay(), appt->m_time.GetHour(),
                           appt->m_time.GetMinute(), 0);
            if (at.IsValid() && at.GetTime() >= from.GetTime() - from.GetSecond() &&
                at.GetTime() <= to.GetTime())
                ++count;
        }
    }
    return count;
}

Usage Growth(const Usage& from, const Usage& to) {
    return {to.nGuiGdi - from.nGuiGdi,
            to.nGuiUser - from.nGuiUser,
            to.nGdiObjects - from.nGdiObjects,
            to.nWindows - from.nWindows,
            to.nCommittedKiB - from.nCommittedKiB,
            to.nWorkingSetKiB - from.nWorkingSetKiB,
            to.nHeapBytes - from.nHeapBytes};
}

void PumpMessages() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

}  // namespace

int main(int argc, char** argv) {
    InstallWin32ScheduleIo();
    CSilentSink silent;
    InstallSoundSink(&silent);
    const DayShape day = argc > 1 && std::strcmp(argv[1], "--short") == 0 ? kShortDay : kWholeDay;
    SetClockSource([] { return s_now; });
    s_now = CTime(BUSY_YEAR, BUSY_MONTH, HOUR_LIST_DAY, 0, 0, 0).GetTime() + day.nFrom;
    g_calState = new CCalendarState(180);

    CWnd host;
    const RECT rect{0, 0, 300, 420};
    if (!host.Create(CWnd::DefaultClassName(), "Quelmaris", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect,
                     nullptr, 0))
        return 1;
    bool eachOnce = false;
    bool grew = true;
    {
        // The alarms load the schedule files beside this program (none) and a
        // record of no earlier run, then the workload takes their place.
        ::WritePrivateProfileStringA(kSectionReminders, nullptr, nullptr, SettingsPath().c_str());
        auto calendar = std::make_unique<CCalendar>();
        calendar->SetBottomBar(BAR_CLOCK);
        if (!calendar->CreateChild("Calendar", 22, &host)) return 1;
        calendar->MoveWindow(0, 0, 300, 400);
        CAppointmentAlarms alarms(*calendar);
        FillWorkload(g_apptStore, 10000);
        alarms.RemakeHourList();
        const HHOOK hook =
            ::SetWindowsHookExA(WH_CALLWNDPROCRET, &CloseDialogs, nullptr, ::GetCurrentThreadId());

        Print("start", Measure());
        Usage firstHour;
        Usage wokenUp;
        const auto started = std::chrono::steady_clock::now();
        const CTime first(s_now + 1);
        int nTicks = 0;
        for (int second = day.nFrom + 1; second <= day.nTo; ++second) {
            ++s_now;
            if (second > kSleepFrom && second < kSleepTo) continue;
            calendar->Tick();
            ++nTicks;
            PumpMessages();
            if (second % kHour == 0) {
                char when[16];
                std::snprintf(when, sizeof when, "%02d:00", second / kHour);
                const Usage usage = Measure();
                Print(when, usage);
                if (second == day.nFrom + kHour) firstHour = usage;
                if (second == kSleepTo) wokenUp = usage;
            }
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const Usage last = Measure();
        std::printf("%d ticks in %.1f s (%.1f us a tick, reminders included)\n", nTicks, seconds,
                    seconds * 1e6 / nTicks);
        const Usage growth = Growth(firstHour, last);
        std::printf("%d reminders and %d messages closed\n", s_nReminders, s_nMessages);
        const int occurrences = CountOccurrences(first, CTime(s_now));
        std::printf(
            "%d missed list(s) with %d lines after the sleep from %02d:00 to %02d:00; "
            "%d appointments fell due: %s\n",
            s_nMissedLists, s_nMissedLines, kSleepFrom / kHour, kSleepTo / kHour, occurrences,
            s_nReminders + s_nMissedLines == occurrences ? "each fired or listed once"
                                                         : "not each once");
        Print("growth from the first hour to the end:\n", growth, true);
        const Usage awake = Growth(wokenUp, last);
        Print("growth from the wake-up to the end:\n", awake, true);
        grew = awake.nGdiObjects > 0 || awake.nWindows > 0 ||
               awake.nCommittedKiB > kCommittedGrowthLimitKiB ||
               awake.nHeapBytes > kHeapGrowthLimitBytes;
        ::UnhookWindowsHookEx(hook);
        eachOnce = s_nReminders + s_nMissedLines == occurrences;
    }
    host.DestroyWindow();
    if (grew)
        std::printf(
            "FAIL: the hours after the wake-up grew (limits: heaps %ld B, committed %ld KiB)\n",
            kHeapGrowthLimitBytes, kCommittedGrowthLimitKiB);
    return eachOnce && !grew ? 0 : 1;
}
