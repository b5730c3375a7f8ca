/*
 * The About dialog, built from the IDD_ABOUT resource.
 */
#include "win32/dialogs/about_dlg.h"

#include "win32/resources/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUT) {}
