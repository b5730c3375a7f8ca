/*
 * Gives each test a fresh folder made by mkdtemp, with a program path inside it. The constructor
 * installs a CPosixScheduleIo for that path, which appends every shown message to m_messages. The
 * schedule file names are the program path plus a suffix, so SetProgram moves them as well. The
 * destructor uninstalls the file access before deleting the folder.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "posix/schedule_io_posix.h"

// A fresh folder for the program and its schedule files, with the POSIX
// file access installed; shown messages are collected instead.
class CScheduleFolder {
public:
    CScheduleFolder() {
        std::string strTemplate =
            (std::filesystem::temp_directory_path() / "schedule-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer of the string.
        m_folder = mkdtemp(strTemplate.data());
        SetProgram(m_folder / "QUELMARIS.EXE");
    }
    ~CScheduleFolder() {
        InstallScheduleIo(nullptr);
        std::filesystem::remove_all(m_folder);
    }
    // Copying is removed because the message callback captures this.
    CScheduleFolder(const CScheduleFolder&) = delete;
    CScheduleFolder& operator=(const CScheduleFolder&) = delete;

    void SetProgram(const std::filesystem::path& program) {
        m_program = program;
        // Messages go to m_messages instead of being shown, so tests compare them as a vector.
        m_pIo = std::make_unique<CPosixScheduleIo>(
            program.string(),
            [this](const std::string& strText) { m_messages.push_back(strText); });
        InstallScheduleIo(m_pIo.get());
    }

    const std::filesystem::path& Folder() const { return m_folder; }
    // For example, the default program path gives ".../QUELMARIS.EXE.reg_dat".
    std::filesystem::path OneTimeFile() const { return m_program.string() + ".reg_dat"; }
    std::filesystem::path RepeatingFile() const { return m_program.string() + ".rep_dat"; }

    static void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> Read(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        // A file that cannot be opened yields an empty vector.
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> m_messages;

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_program;
    std::unique_ptr<CPosixScheduleIo> m_pIo;
};
