#include "System/SaveFile.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#if !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif
#include <system_error>
#include <unistd.h>

namespace {

std::string Reason(std::string_view what, const std::filesystem::path& file)
{
    return std::string(what) + " " + file.string() + "：" + std::strerror(errno);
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

std::string TooLarge(const std::filesystem::path& file, std::uintmax_t size)
{
    return file.string() + " 有 " + std::to_string(size) + " 字节，超过上限 " +
           std::to_string(SaveFile::MaxBytes >> 20) + " MiB";
}

// Reads to the end, growing past the size the file had when opened in case it grows, but
// never past `limit`: false (errno EFBIG) for a file that grows beyond it.
bool ReadAll(int fd, std::string& content, size_t size, size_t limit)
{
    size_t used = 0;
    content.resize(size + 1);
    for (;;) {
        if (used == content.size()) {
            if (used > limit) {
                errno = EFBIG;
                return false;
            }
            content.resize(std::min(content.size() * 2, limit + 1));
        }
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
    if (fd < 0) return Reason("无法打开文件夹", folder);
    const bool synced = ::fsync(fd) == 0;
    std::string reason = synced ? "" : Reason("无法同步文件夹", folder);
    ::close(fd);
    return reason;
}

// A fresh name beside `file` on every call: a second copy of the game writing the same
// folder, or a name planted there (a symlink to another file, a FIFO, a folder), then
// never shares the file being written.
std::filesystem::path UniqueTemp(const std::filesystem::path& file)
{
    std::random_device entropy;
    const uint64_t unique = (uint64_t{entropy()} << 32) | entropy();
    std::filesystem::path temp = file;
    temp += SaveFile::TempMark + std::to_string(::getpid()) + "." + std::to_string(unique);
    return temp;
}

// O_EXCL makes the name ours alone, and with O_NOFOLLOW a symlink in its place is an error
// rather than a way to write elsewhere.
int CreateTemp(const std::filesystem::path& file, std::filesystem::path& temp)
{
    constexpr int attempts = 8;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temp = UniqueTemp(file);
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::string WriteTemp(int fd, const std::filesystem::path& temp, std::string_view text)
{
    std::string reason;
    if (!WriteAll(fd, text))
        reason = Reason("无法写入", temp);
    else if (::fsync(fd) != 0)
        reason = Reason("无法同步", temp);
    if (::close(fd) != 0 && reason.empty()) reason = Reason("无法关闭", temp);
    return reason;
}

} // namespace

std::string SaveFile::Replace(const std::filesystem::path& file, std::string_view text)
{
    // The next start would refuse the file; the old one is worth more than none.
    if (text.size() > MaxBytes) return TooLarge(file, text.size());
    std::filesystem::path temp;
    const int fd = CreateTemp(file, temp);
    if (fd < 0) return Reason("无法创建", temp);
    if (std::string reason = WriteTemp(fd, temp, text); !reason.empty()) {
        ::unlink(temp.c_str());
        return reason;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string reason = Reason("无法替换", file);
        ::unlink(temp.c_str());
        return reason;
    }
    std::string reason = SyncFolder(file.has_parent_path() ? file.parent_path() : ".");
    engine::Application::PersistentDataWritten();
    return reason;
}

void SaveFile::RemoveStaleTemps(const std::filesystem::path& file)
{
    std::error_code ec;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const std::string prefix = file.filename().string() + TempMark;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // unlink removes a symlink itself, never what it points to, and refuses a folder.
        if (name.rfind(prefix, 0) == 0) ::unlink(entry.path().c_str());
    }
}

SaveText::~SaveText()
{
#if !defined(__EMSCRIPTEN__)
    if (mapped) ::munmap(mapped, size);
#endif
}

namespace {

// Opens `file` for reading and checks that it may be read whole: "" and the open `fd` and
// `size`, or the reason and no descriptor.
std::string OpenToRead(const std::filesystem::path& file, int& fd, size_t& size)
{
    fd = -1;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return file.string() + " 不是文件";
    // O_NONBLOCK and the second look: a FIFO put in the save's place since must not stall
    // the start until a writer comes.
    const int opened = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (opened < 0) return Reason("无法打开", file);
    struct stat info {};
    std::string reason;
    if (::fstat(opened, &info) != 0)
        reason = Reason("无法读取", file);
    else if (!S_ISREG(info.st_mode))
        reason = file.string() + " 不是文件";
    else if (static_cast<std::uintmax_t>(info.st_size) > SaveFile::MaxBytes)
        reason = TooLarge(file, static_cast<std::uintmax_t>(info.st_size));
    if (!reason.empty()) {
        ::close(opened);
        return reason;
    }
    fd = opened;
    size = static_cast<size_t>(info.st_size);
    return "";
}

// One read into a string sized from the file: a long leaderboard's save is tens of
// megabytes, which a stream copy through a string buffer takes several times longer over.
std::string ReadOpen(int fd, const std::filesystem::path& file, size_t size, std::string& text)
{
    std::string content;
    std::string reason;
    if (!ReadAll(fd, content, size, static_cast<size_t>(SaveFile::MaxBytes)))
        reason = errno == EFBIG ? TooLarge(file, content.size()) : Reason("无法读取", file);
    ::close(fd);
    if (reason.empty()) text = std::move(content);
    return reason;
}

} // namespace

std::string SaveFile::Read(const std::filesystem::path& file, std::string& text)
{
    int fd = -1;
    size_t size = 0;
    if (std::string reason = OpenToRead(file, fd, size); !reason.empty()) return reason;
    return ReadOpen(fd, file, size, text);
}

// The pages of the file already in memory are read where they are, not copied into as
// many freshly cleared ones. The store holds the data folder's lock and replaces the file
// by renaming a new one over it, so the mapped file is never changed under the reader.
std::string SaveFile::Read(const std::filesystem::path& file, SaveText& text)
{
    int fd = -1;
    size_t size = 0;
    if (std::string reason = OpenToRead(file, fd, size); !reason.empty()) return reason;
#if !defined(__EMSCRIPTEN__)
    if (size > 0) {
        int flags = MAP_PRIVATE;
#if defined(MAP_POPULATE)
        flags |= MAP_POPULATE;
#endif
        void* mapped = ::mmap(nullptr, size, PROT_READ, flags, fd, 0);
        if (mapped != MAP_FAILED) {
            ::close(fd);
            text.mapped = mapped;
            text.size = size;
            return "";
        }
    }
#endif
    return ReadOpen(fd, file, size, text.copy);
}

std::filesystem::path SaveFile::KeptName(const std::filesystem::path& to, int age)
{
    std::filesystem::path name = to;
    if (age > 0) name += "." + std::to_string(age);
    return name;
}

// Each step is one rename, so a crash part way leaves a gap in the names, never a file
// lost; the next move fills the gap first.
std::string SaveFile::MoveAside(const std::filesystem::path& file, const std::filesystem::path& to,
                                int kept, bool& dropped)
{
    dropped = false;
    int free = 0;
    std::error_code ec;
    while (free < kept && std::filesystem::symlink_status(KeptName(to, free), ec).type() !=
                              std::filesystem::file_type::not_found)
        ++free;
    if (free == kept) {
        free = kept - 1;
        const std::filesystem::path oldest = KeptName(to, free);
        if (!std::filesystem::remove(oldest, ec) && ec)
            return "无法删除 " + oldest.string() + "：" + ec.message();
        dropped = true;
    }
    for (int age = free; age > 0; --age)
        if (::rename(KeptName(to, age - 1).c_str(), KeptName(to, age).c_str()) != 0)
            return Reason("无法移动", KeptName(to, age - 1));
    if (::rename(file.c_str(), to.c_str()) != 0) return Reason("无法移动", file);
    std::string reason = SyncFolder(file.has_parent_path() ? file.parent_path() : ".");
    engine::Application::PersistentDataWritten();
    return reason;
}
