// A top-level window that owns its object: the object is deleted once the
// window is gone, and closing the application's main window ends the program.
#pragma once

#include "win32/framework/wnd.h"

class CFrameWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
};
