// Schedule files are read as they are found beside the program, so any bytes
// must load without a crash, and what loads must write and read back the same.
#include <cstddef>
#include <cstdint>

#include "core/schedule/schedule_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    ApptRecords loaded;
    DecodeScheduleFile({pData, nSize}, loaded);

    ApptRecords reloaded;
    if (DecodeScheduleFile(EncodeScheduleFile(loaded), reloaded) != kParseComplete ||
        reloaded.size() != loaded.size())
        __builtin_trap();
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        if (!reloaded[i]->IsEqual(*loaded[i])) __builtin_trap();
    }
    return 0;
}
