// Which of a program's windows takes its input while modal windows run.
#pragma once

#include <windows.h>

// hWnd's top-level window or, while modal windows run over it, the topmost
// enabled one of those it owns (directly or through one another). New modal
// windows belong to it, so that ending them never enables a window that lies
// under a modal one.
HWND FrontWindowOf(HWND hWnd);
