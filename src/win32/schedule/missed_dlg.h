// "Missed Appointments": the lines of the appointments that came due while the
// program was not running or were found too late to fire, oldest first; OK
// closes it.
#pragma once

#include <string>
#include <vector>

#include "win32/framework/dialog.h"

class CMissedDlg : public CDialog {
public:
    explicit CMissedDlg(std::vector<std::string> lines);

protected:
    BOOL OnInitDialog() override;

private:
    std::vector<std::string> m_lines;
};
