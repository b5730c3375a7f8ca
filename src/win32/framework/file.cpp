/*
 * Reads and writes whole files through CFileHandle, which closes its handle on every way out, and
 * finds the running program's path. ReadWholeFile sizes its buffer from the file's reported size
 * and then reads in pieces. ReplaceFileContents writes through WriteFlushed into a sibling ".tmp"
 * file and moves that over the target only once it is flushed, deleting the temporary on any
 * failure. ProgramFolder cuts ProgramPath's result after its last separator.
 */
#include "win32/framework/file.h"

#include <algorithm>

DWORD ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes, std::uint64_t maxBytes,
                    DWORD pieceBytes) {
    CFileHandle file(::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
        return ::GetLastError();
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size)) {
        return ::GetLastError();
    }
    // The size is checked before the buffer is allocated, so a file over the limit costs no
    // memory.
    if (static_cast<std::uint64_t>(size.QuadPart) > maxBytes) {
        return ERROR_FILE_TOO_LARGE;
    }
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Each ReadFile asks for at most pieceBytes: 10000 bytes with pieceBytes 4096 are read as
        // 4096, 4096 and 1808.
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, pieceBytes));
        DWORD read = 0;
        if (!::ReadFile(file.Get(), bytes.data() + done, wanted, &read, nullptr)) {
            return ::GetLastError();
        }
        // A successful read of zero bytes means the end of the file. A file that shrank after
        // GetFileSizeEx stops the loop here, and the resize below trims the buffer to what
        // arrived.
        if (read == 0) {
            break;
        }
        done += read;
    }
    bytes.resize(done);
    return ERROR_SUCCESS;
}

namespace {

DWORD WriteFlushed(const std::string& path, std::span<const std::uint8_t> bytes, DWORD pieceBytes) {
    CFileHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
        return ::GetLastError();
    }
    while (!bytes.empty()) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), pieceBytes));
        DWORD written = 0;
        if (!::WriteFile(file.Get(), bytes.data(), piece, &written, nullptr)) {
            return ::GetLastError();
        }
        if (written != piece) {
            return ERROR_HANDLE_DISK_FULL;
        }
        bytes = bytes.subspan(piece);
    }
    // The flush puts the bytes on disk before the move can happen. The explicit Close reports a
    // failing close, which the destructor would ignore.
    if (!::FlushFileBuffers(file.Get()) || !file.Close()) {
        return ::GetLastError();
    }
    return ERROR_SUCCESS;
}

}  // namespace

DWORD ReplaceFileContents(const char* path, std::span<const std::uint8_t> bytes, DWORD pieceBytes) {
    const std::string temporary = std::string(path) + ".tmp";
    DWORD error = WriteFlushed(temporary, bytes, pieceBytes);
    if (error == ERROR_SUCCESS &&
        !::MoveFileExA(temporary.c_str(), path,
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = ::GetLastError();
    }
    // Whether the write or the move failed, the temporary is removed. The target is only replaced
    // by a successful move.
    if (error != ERROR_SUCCESS) {
        ::DeleteFileA(temporary.c_str());
    }
    return error;
}

std::string ProgramPath() {
    // The file API takes paths up to this long; a cut path would name the wrong files.
    constexpr std::size_t kLongestPath = 32768;
    std::string path(MAX_PATH + 1, '\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        // A cut path comes back with a length equal to the buffer's size, so only a shorter length
        // is the whole path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        // Doubling from 261 goes 522, 1044, and on up to 33408. A path still cut at that size
        // gives up with an empty string.
        if (path.size() >= kLongestPath) {
            return {};
        }
        path.resize(path.size() * 2);
    }
}

std::string ProgramFolder() {
    const std::string path = ProgramPath();
    const std::size_t separator = path.find_last_of("\\/");
    // The separator is kept, so "C:\Apps\prog.exe" gives "C:\Apps\". A path with no separator
    // gives an empty string.
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}
