// Thin wrappers over the Win32 file API.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Closes the handle on every way out.
class CFileHandle {
public:
    explicit CFileHandle(HANDLE file) : m_hFile(file) {}
    ~CFileHandle() {
        if (IsOpen()) {
            ::CloseHandle(m_hFile);
        }
    }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;

    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_hFile; }
    // Closes now, so that a failing close is seen.
    bool Close() {
        const BOOL closed = ::CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
        return closed != FALSE;
    }

private:
    HANDLE m_hFile;
};

// Reads a whole file, in pieces of at most pieceBytes. Returns ERROR_SUCCESS
// or the platform's error; a file of more than maxBytes is not read
// (ERROR_FILE_TOO_LARGE). A file that shrinks meanwhile gives what was there.
DWORD ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes, std::uint64_t maxBytes,
                    DWORD pieceBytes);

// Writes bytes to a temporary file beside path, in pieces of at most
// pieceBytes, and lets it take path's place only once every byte is on disk:
// a failure leaves an earlier file as it was. Returns ERROR_SUCCESS or the
// platform's error; a write that falls short gives ERROR_HANDLE_DISK_FULL.
DWORD ReplaceFileContents(const char* path, std::span<const std::uint8_t> bytes, DWORD pieceBytes);

// Full path of the running program, however long; empty when it cannot be found.
std::string ProgramPath();
// The program's folder with its trailing backslash; empty when unknown.
std::string ProgramFolder();
