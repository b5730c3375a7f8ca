/*
 * Implements IScheduleIo with POSIX file calls and turns errno values into CAUSE_ numbers.
 * ReadWholeFile sizes its buffer from fstat. ReplaceFileContents writes a ".tmp" sibling through
 * WriteFlushed, renames it over the target, and then syncs the folder. CFileDescriptor closes
 * every descriptor on every return path.
 */
#include "posix/schedule_io_posix.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Any errno not listed here becomes CAUSE_GENERIC.
int CauseFromErrno(int nError) {
    switch (nError) {
    case ENOENT:
        return CAUSE_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
        return CAUSE_BAD_PATH;
    case EMFILE:
    case ENFILE:
        return CAUSE_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return CAUSE_ACCESS_DENIED;
    case EBADF:
        return CAUSE_INVALID_FILE;
    case EIO:
        return CAUSE_HARD_IO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return CAUSE_DISK_FULL;
    default:
        return CAUSE_GENERIC;
    }
}

// Closes the descriptor on every way out.
class CFileDescriptor {
public:
    // A negative value from a failed open is allowed here, and the destructor then closes nothing.
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    ~CFileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int Get() const { return m_fd; }
    // Closes now, so that a failing close is seen; 0 or an errno value.
    int Close() {
        const int nResult = ::close(m_fd);
        // Set to -1 so the destructor does not close the descriptor a second time.
        m_fd = -1;
        return nResult == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// 0 or an errno value.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than it is asked for, so the loop moves the span forward and
        // retries after EINTR.
        const ssize_t nWritten = ::write(fd, bytes.data(), bytes.size());
        if (nWritten < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(nWritten));
    }
    return 0;
}

int WriteFlushed(const std::string& strPath, std::span<const std::uint8_t> bytes) {
    CFileDescriptor file(::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.Get() < 0)
        return errno == ENOENT ? CAUSE_BAD_PATH : CauseFromErrno(errno);  // the folder is missing
    if (const int nError = WriteAll(file.Get(), bytes)) return CauseFromErrno(nError);
    // The data reaches the disk before the file is renamed into place, so the target never points
    // at unwritten data.
    if (::fsync(file.Get()) != 0) return CauseFromErrno(errno);
    if (const int nError = file.Close()) return CauseFromErrno(nError);
    return CAUSE_NONE;
}

// Makes a rename in the folder durable; a folder that cannot be synced
// still holds the renamed file.
void SyncFolderOf(const std::string& strPath) {
    const std::size_t nSlash = strPath.find_last_of('/');
    // Example: "dir/file" gives "dir/", and a path with no slash gives ".".
    const std::string strFolder = nSlash == std::string::npos ? "." : strPath.substr(0, nSlash + 1);
    CFileDescriptor folder(::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A failure to open or sync the folder is ignored, because the rename has already happened.
    if (folder.Get() >= 0) ::fsync(folder.Get());
}

}  // namespace

CPosixScheduleIo::CPosixScheduleIo(std::string strExecutablePath, ErrorSink showError)
    : m_strExecutablePath(std::move(strExecutablePath)), m_fnShowError(std::move(showError)) {}

std::string CPosixScheduleIo::GetExecutablePath() {
    return m_strExecutablePath;
}

int CPosixScheduleIo::ReadWholeFile(const std::string& strPath, std::vector<std::uint8_t>& bytes) {
    CFileDescriptor file(::open(strPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) return CauseFromErrno(errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) return CauseFromErrno(errno);
    // The buffer is sized from fstat. Bytes appended to the file after this call are not read.
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t nRead = 0;
    while (nRead < bytes.size()) {
        const ssize_t nChunk = ::read(file.Get(), bytes.data() + nRead, bytes.size() - nRead);
        if (nChunk < 0 && errno == EINTR) continue;
        if (nChunk < 0) return CauseFromErrno(errno);
        if (nChunk == 0) break;  // the file shrank meanwhile
        nRead += static_cast<std::size_t>(nChunk);
    }
    // Shrinks the buffer to what was actually read, in case the file got shorter.
    bytes.resize(nRead);
    return CAUSE_NONE;
}

int CPosixScheduleIo::ReplaceFileContents(const std::string& strPath,
                                          std::span<const std::uint8_t> bytes) {
    const std::string strTemporary = strPath + ".tmp";
    int nCause = WriteFlushed(strTemporary, bytes);
    // rename runs only after a complete write, and it replaces strPath in a single step.
    if (nCause == CAUSE_NONE && ::rename(strTemporary.c_str(), strPath.c_str()) != 0)
        nCause = CauseFromErrno(errno);
    if (nCause != CAUSE_NONE) {
        ::unlink(strTemporary.c_str());
        return nCause;
    }
    // The folder is synced only after a successful rename.
    SyncFolderOf(strPath);
    return CAUSE_NONE;
}

void CPosixScheduleIo::ShowError(const std::string& strText) {
    m_fnShowError(strText);
}
