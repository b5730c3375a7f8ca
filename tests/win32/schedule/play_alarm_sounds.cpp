// Plays the alarm's sounds one after another as the command line lists them,
// for alarm_sound_heard.sh to record:
//   appt-wav PATH | alarm-wav PATH | sleep MS
// and prints how long each step took.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win32/schedule/alarm_sound.h"

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* szStep = argv[i];
        const char* szArgument = argv[i + 1];
        const DWORD nStart = ::GetTickCount();
        if (std::strcmp(argv[i], "appt-wav") == 0) {
            PlayWavAndWait(argv[i + 1]);
        } else if (std::strcmp(argv[i], "alarm-wav") == 0) {
            StartWav(argv[i + 1]);
        } else if (std::strcmp(argv[i], "sleep") == 0) {
            ::Sleep(std::atoi(argv[i + 1]));
        } else {
            std::fprintf(stderr, "unknown step %s\n", argv[i]);
            return 2;
        }
        std::printf("%s %s took=%lu\n", szStep, szArgument, ::GetTickCount() - nStart);
        std::fflush(stdout);
    }
    return 0;
}
