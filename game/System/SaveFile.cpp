#include "System/SaveFile.h"

#include "engine/core/Engine.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string Reason(std::string_view what, const std::filesystem::path& file)
{
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// Retries short writes and interrupted calls, which a full disk or a signal can cause.
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Reads to the end, growing past the size the file had when opened in case it grows.
bool ReadAll(int fd, std::string& content)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    size_t used = 0;
    content.resize(static_cast<size_t>(info.st_size) + 1);
    for (;;) {
        if (used == content.size()) content.resize(content.size() * 2);
        const ssize_t n = ::read(fd, content.data() + used, content.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    content.resize(used);
    return true;
}

// Syncs the folder so that the rename itself survives a power cut.
std::string SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Reason("cannot open the folder", folder);
    const bool synced = ::fsync(fd) == 0;
    std::string reason = synced ? "" : Reason("cannot sync the folder", folder);
    ::close(fd);
    return reason;
}

std::string WriteTemp(const std::filesystem::path& temp, std::string_view text)
{
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Reason("cannot create", temp);
    std::string reason;
    if (!WriteAll(fd, text))
        reason = Reason("cannot write", temp);
    else if (::fsync(fd) != 0)
        reason = Reason("cannot sync", temp);
    if (::close(fd) != 0 && reason.empty()) reason = Reason("cannot close", temp);
    return reason;
}

} // namespace

std::filesystem::path SaveFile::TempFor(const std::filesystem::path& file)
{
    std::filesystem::path temp = file;
    temp += ".tmp";
    return temp;
}

std::string SaveFile::Replace(const std::filesystem::path& file, std::string_view text)
{
    const std::filesystem::path temp = TempFor(file);
    if (std::string reason = WriteTemp(temp, text); !reason.empty()) {
        ::unlink(temp.c_str());
        return reason;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string reason = Reason("cannot rename over", file);
        ::unlink(temp.c_str());
        return reason;
    }
    std::string reason = SyncFolder(file.has_parent_path() ? file.parent_path() : ".");
    engine::Application::PersistentDataWritten();
    return reason;
}

// One read into a string sized from the file: a long leaderboard's save is tens of
// megabytes, which a stream copy through a string buffer takes several times longer over.
std::string SaveFile::Read(const std::filesystem::path& file, std::string& text)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return file.string() + " is not a file";
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Reason("cannot open", file);
    std::string content;
    std::string reason = ReadAll(fd, content) ? "" : Reason("cannot read", file);
    ::close(fd);
    if (reason.empty()) text = std::move(content);
    return reason;
}

std::string SaveFile::MoveAside(const std::filesystem::path& file, const std::filesystem::path& to)
{
    if (::rename(file.c_str(), to.c_str()) != 0) return Reason("cannot move", file);
    std::string reason = SyncFolder(file.has_parent_path() ? file.parent_path() : ".");
    engine::Application::PersistentDataWritten();
    return reason;
}
