#pragma once

#include <string>

// Caption of the main window and tip of the tray icon, rebuilt by BuildTitleText.
extern std::string g_strTitle;

// g_strTitle = "Quelmaris - March 7, 1999" for the current date (never the
// browsed one).
void BuildTitleText();
