#include "win32/app/screen_metrics.h"

#include <windows.h>

#include "win32/framework/wnd.h"

int g_nScreenWidth = 0;
int g_nScreenHeight = 0;
int g_nFrameCX = 0;
int g_nFrameCY = 0;
int g_nCaptionCY = 0;

void SampleScreenMetrics() {
    CClientDC screen(nullptr);
    g_nScreenWidth = ::GetDeviceCaps(screen, HORZRES);
    g_nScreenHeight = ::GetDeviceCaps(screen, VERTRES);
    g_nCaptionCY = ::GetSystemMetrics(SM_CYFRAME) - ::GetSystemMetrics(SM_CYBORDER) +
                   ::GetSystemMetrics(SM_CYCAPTION);
    g_nFrameCY = ::GetSystemMetrics(SM_CYFRAME);
    g_nFrameCX = ::GetSystemMetrics(SM_CXFRAME);
}
