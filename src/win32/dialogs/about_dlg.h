// The About box: the program's name and version; OK closes it.
#pragma once

#include "win32/framework/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
