#include "System/SaveFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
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
    return SyncFolder(file.has_parent_path() ? file.parent_path() : ".");
}

std::string SaveFile::Read(const std::filesystem::path& file, std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return Reason("cannot open", file);
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return Reason("cannot read", file);
    text = std::move(content).str();
    return "";
}

std::string SaveFile::MoveAside(const std::filesystem::path& file, const std::filesystem::path& to)
{
    if (::rename(file.c_str(), to.c_str()) != 0) return Reason("cannot move", file);
    return SyncFolder(file.has_parent_path() ? file.parent_path() : ".");
}
