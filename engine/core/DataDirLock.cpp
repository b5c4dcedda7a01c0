#include "engine/core/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace engine {

namespace {

enum class Outcome { Locked, Taken, Failed };

Outcome TryLock(int fd)
{
    int status;
    do {
        status = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (status != 0 && errno == EINTR);
    if (status == 0) return Outcome::Locked;
    return errno == EWOULDBLOCK ? Outcome::Taken : Outcome::Failed;
}

// A folder the player cannot write to still has a lock file if an earlier run made one,
// and a lock taken through a read-only descriptor keeps out a copy that could write.
// O_NONBLOCK: a FIFO planted in the file's place must not stall the start.
int OpenLockFile(const std::filesystem::path& file)
{
    constexpr int flags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | flags);
    if (fd < 0) return fd;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

} // namespace

// Two locks, on the folder itself and on the lock file in it. The folder's is the one that
// every copy can always take, whatever has been planted at the lock file's name (a folder,
// a symlink, a FIFO: each of which once let two copies run). The file's is still taken
// when it is a plain file, so that a copy of an earlier build, which locks only the file,
// and this one keep each other out.
DataDirLock::DataDirLock(const std::filesystem::path& dir)
{
    const std::filesystem::path file = dir / FileName;
    folderFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const Outcome folder = folderFd >= 0 ? TryLock(folderFd) : Outcome::Failed;
    if (folder == Outcome::Taken) {
        state = State::Taken;
        Release();
        return;
    }
    if (folder == Outcome::Failed) {
        reason = "无法锁定 " + dir.string() + "：" + std::strerror(errno);
        Release();
    }
    fileFd = OpenLockFile(file);
    const Outcome lockFile = fileFd >= 0 ? TryLock(fileFd) : Outcome::Failed;
    if (lockFile == Outcome::Taken) {
        state = State::Taken;
        reason.clear();
        Release();
        return;
    }
    if (lockFile == Outcome::Locked || folder == Outcome::Locked) {
        state = State::Held;
        reason.clear();
        if (lockFile != Outcome::Locked && fileFd >= 0) ::close(std::exchange(fileFd, -1));
        return;
    }
    reason = "无法锁定 " + file.string() + "：" + std::strerror(errno);
    Release();
}

DataDirLock::~DataDirLock()
{
    Release();
}

void DataDirLock::Release()
{
    if (folderFd >= 0) ::close(std::exchange(folderFd, -1));
    if (fileFd >= 0) ::close(std::exchange(fileFd, -1));
}

} // namespace engine
