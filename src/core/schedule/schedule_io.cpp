/*
 * Holds the single process-wide IScheduleIo pointer, which InstallScheduleIo sets and
 * GetScheduleIo returns, and builds the message shown for file errors.
 */
#include "core/schedule/schedule_io.h"

namespace {
IScheduleIo* s_pScheduleIo = nullptr;
}

void InstallScheduleIo(IScheduleIo* pIo) {
    s_pScheduleIo = pIo;
}

IScheduleIo* GetScheduleIo() {
    return s_pScheduleIo;
}

std::string FileErrorMessage(int nCause) {
    return "Saving Schedule File Failed (" + std::to_string(nCause) + "). Please Check Your Disk.";
}
