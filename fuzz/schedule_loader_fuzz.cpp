// Schedule files are read as they are found beside the program, so any bytes
// must load without a crash, and what loads must write and read back the same.
#include <cstddef>
#include <cstdint>

#include "schedule/appt_store.h"
#include "schedule/schedule_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    CApptList loaded;
    DecodeScheduleFile({pData, nSize}, loaded);

    CApptList reloaded;
    if (DecodeScheduleFile(EncodeScheduleFile(loaded), reloaded) != parseComplete ||
        reloaded.GetCount() != loaded.GetCount())
        __builtin_trap();
    for (int i = 0; i < loaded.GetCount(); ++i) {
        if (!reloaded.GetAt(i).IsEqual(loaded.GetAt(i))) __builtin_trap();
    }
    return 0;
}
