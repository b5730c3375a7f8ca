// The shell link in the user's start-up folder that starts the program with
// Windows: its paths, whether it exists, writing it and deleting it.
#pragma once

#include <functional>
#include <string>

class CStartupShortcut {
public:
    using MessageSink = std::function<void(const std::string& strText)>;

    // Failures are shown in the application's message box.
    CStartupShortcut();
    // Failures go to showMessage instead (tests use this so no box waits for a click).
    explicit CStartupShortcut(MessageSink showMessage);

    // Computes the link's path and working directory for the target; the link
    // file is named after the description.
    void Prepare(const std::string& strTarget, const std::string& strDescription);
    // Prepare for the program: Quelmaris.EXE in the "WorkDir" folder, whatever
    // the running executable is called, described as "Quelmaris".
    void PrepareForProgram();
    bool Exists() const;
    // Writes the link through the shell's link object.
    void Create();
    // Deletes the link when there is one; false (after telling the user) when
    // it is there but cannot be deleted.
    bool Remove();

    std::string m_strTarget;
    std::string m_strDescription;
    std::string m_strLinkPath;
    std::string m_strWorkingDir;  // drive and folder of the target, with the trailing backslash

private:
    MessageSink m_fnShowMessage;
};

// The folder the link goes into, with the trailing backslash: the start-up
// folder the platform reports for the user, else the Windows directory's
// "Start Menu\Programs\StartUp\".
std::string StartupFolder();
