// The built-in help: what to press and click, where pictures go and how an
// appointment is added. Shown when the help file is not there.
#pragma once

#include "win32/framework/dialog.h"

class CHelpDlg : public CDialog {
public:
    CHelpDlg();

protected:
    BOOL OnInitDialog() override;
};
