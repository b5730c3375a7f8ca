// The bold italic Times New Roman, 18 pixels high, of the date lines in the
// Scheduler, the appointment sheet and the reminder.
#pragma once

#include <windows.h>

inline HFONT CreateDateLineFont() {
    return ::CreateFontA(18, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH,
                         "Times New Roman");
}

// Grows a centred static that shows a date line, with its text and font set,
// until each line fits unbroken: dialog units come out smaller under some
// dialog fonts than the 18-pixel font needs.
void FitDateLineBox(HWND box);
