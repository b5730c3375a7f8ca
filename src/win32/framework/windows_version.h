// Which family of Windows the program runs on.
#pragma once

// True on Windows 95, 98 and Me, which let a program reach the hardware
// (the speaker's ports) and hook the whole system's input; false on NT.
bool IsWindows95Family();
