/*
 * Reads and replaces small files with POSIX calls. Reading checks the opened descriptor and caps
 * the bytes taken; replacing writes a new file and renames it over the old one, so a reader finds
 * either the old text or the new.
 */
#include "engine/platform/sdl/SmallFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, size_t maxBytes)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO, and fstat then examines the very file that
    // was opened, whatever the path names by then.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<uintmax_t>(info.st_size) <= maxBytes) {
        // The extra byte reveals a file that grew after fstat: with maxBytes 100, one grown to 150
        // fills all 101 bytes and is rejected, while exactly 100 are kept.
        std::string content(maxBytes + 1, '\0');
        size_t used = 0;
        for (;;) {
            const ssize_t n = ::read(fd, content.data() + used, content.size() - used);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            used += static_cast<size_t>(n);
            if (used == content.size()) break;
        }
        if (used <= maxBytes) text = content.substr(0, used);
    }
    ::close(fd);
    return text;
}

std::string ReplaceSmallFile(const std::filesystem::path& file, std::string_view text)
{
    std::random_device entropy;
    std::filesystem::path temp = file;
    temp += ".part." + std::to_string(::getpid()) + "." + std::to_string(entropy());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string reason;
    // write may take only part of the text, so the written part is dropped and the loop goes on
    // with the rest.
    while (!text.empty() && reason.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            reason = std::strerror(errno);
        else
            text.remove_prefix(static_cast<size_t>(n));
    }
    // Closing can report a delayed write error, so it comes before the rename; the first reason
    // found is the one returned.
    if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
    if (reason.empty() && ::rename(temp.c_str(), file.c_str()) != 0) reason = std::strerror(errno);
    if (!reason.empty()) ::unlink(temp.c_str());
    return reason;
}

} // namespace engine
