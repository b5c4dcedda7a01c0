#include "engine/core/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace {

// A folder the player cannot write to still has a lock file if an earlier run made one,
// and a lock taken through a read-only descriptor keeps out a copy that could write.
int OpenLockFile(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || (errno != EACCES && errno != EROFS)) return fd;
    return ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace

DataDirLock::DataDirLock(const std::filesystem::path& dir)
{
    const std::filesystem::path file = dir / FileName;
    fd = OpenLockFile(file);
    if (fd < 0) {
        reason = "无法打开 " + file.string() + "：" + std::strerror(errno);
        return;
    }
    int status;
    do {
        status = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (status != 0 && errno == EINTR);
    if (status == 0) {
        state = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK)
        state = State::Taken;
    else
        reason = "无法锁定 " + file.string() + "：" + std::strerror(errno);
    ::close(fd);
    fd = -1;
}

DataDirLock::~DataDirLock()
{
    if (fd >= 0) ::close(fd);
}

} // namespace engine
