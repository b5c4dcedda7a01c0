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

} // namespace

void SaveSink::Put(std::string_view piece)
{
    size += piece.size();
    if (error != 0 || size > SaveFile::MaxBytes) return;
    if (!WriteAll(fd, piece)) error = errno != 0 ? errno : EIO;
}

// The text is written as it is made: a long leaderboard's is tens of megabytes, which held
// whole would take as much memory again.
std::string SaveFile::Replace(const std::filesystem::path& file,
                              const std::function<void(SaveSink&)>& write)
{
    bool replaced = false;
    std::string reason = ReplaceUntold(file, write, replaced);
    if (replaced) engine::Application::PersistentDataWritten();
    return reason;
}

std::string SaveFile::ReplaceUntold(const std::filesystem::path& file,
                                    const std::function<void(SaveSink&)>& write, bool& replaced)
{
    replaced = false;
    std::filesystem::path temp;
    const int fd = CreateTemp(file, temp);
    if (fd < 0) return Reason("无法创建", temp);
    SaveSink sink(fd);
    std::string reason;
    try {
        write(sink);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    // The next start would refuse the file; the old one is worth more than none.
    if (sink.size > MaxBytes) {
        reason = TooLarge(file, sink.size);
    } else if (sink.error != 0) {
        errno = sink.error;
        reason = Reason("无法写入", temp);
    } else if (::fsync(fd) != 0) {
        reason = Reason("无法同步", temp);
    }
    if (::close(fd) != 0 && reason.empty()) reason = Reason("无法关闭", temp);
    if (reason.empty() && ::rename(temp.c_str(), file.c_str()) != 0)
        reason = Reason("无法替换", file);
    if (!reason.empty()) {
        ::unlink(temp.c_str());
        return reason;
    }
    replaced = true;
    return SyncFolder(file.has_parent_path() ? file.parent_path() : ".");
}

std::string SaveFile::Replace(const std::filesystem::path& file, std::string_view text)
{
    // Refused before a temporary file is made for it.
    if (text.size() > MaxBytes) return TooLarge(file, text.size());
    return Replace(file, [text](SaveSink& sink) { sink.Put(text); });
}

std::string SaveFile::ReplaceUntold(const std::filesystem::path& file, std::string_view text,
                                    bool& replaced)
{
    replaced = false;
    if (text.size() > MaxBytes) return TooLarge(file, text.size());
    return ReplaceUntold(
        file, [text](SaveSink& sink) { sink.Put(text); }, replaced);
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

namespace {

// Opens `file` for reading and checks that it may be read whole: "" and the open `fd` and
// its `info`, or the reason and no descriptor.
std::string OpenToRead(const std::filesystem::path& file, int& fd, struct stat& info)
{
    fd = -1;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return file.string() + " 不是文件";
    // O_NONBLOCK and the second look: a FIFO put in the save's place since must not stall
    // the start until a writer comes.
    const int opened = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (opened < 0) return Reason("无法打开", file);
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
    return "";
}

// Whether nothing was written to the file between the two looks at it. A rewrite in place
// changes the modification time, or at the least the size; a write within the clock's
// tick may leave both as they were only if it leaves the size too.
bool Unchanged(const struct stat& before, const struct stat& after)
{
    return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == after.st_mtim.tv_nsec &&
           before.st_ctim.tv_sec == after.st_ctim.tv_sec &&
           before.st_ctim.tv_nsec == after.st_ctim.tv_nsec;
}

// How often a file that changes while it is read is read again before it is refused.
constexpr int ReadAttempts = 8;

// The whole file into the room `room` gives for a number of bytes, as it was at one moment:
// a read taken while the file changed is not kept, and the file is read again from its
// start. The bytes read, or the reason. One byte more than the file held is asked for, so
// that a file grown since its size was taken shows.
std::string ReadOpen(int fd, const std::filesystem::path& file, struct stat info,
                     const std::function<char*(size_t)>& room, size_t& used)
{
    std::string reason;
    for (int attempt = 0;; ++attempt) {
        if (attempt == ReadAttempts) {
            reason = file.string() + " 读取时一直在改变";
            break;
        }
        if (static_cast<std::uintmax_t>(info.st_size) > SaveFile::MaxBytes) {
            reason = TooLarge(file, static_cast<std::uintmax_t>(info.st_size));
            break;
        }
        if (::lseek(fd, 0, SEEK_SET) != 0) {
            reason = Reason("无法读取", file);
            break;
        }
        const size_t capacity = static_cast<size_t>(info.st_size) + 1;
        char* buffer = room(capacity);
        used = 0;
        ssize_t n = 0;
        while (used < capacity && (n = ::read(fd, buffer + used, capacity - used)) != 0) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            used += static_cast<size_t>(n);
        }
        if (n < 0) {
            reason = Reason("无法读取", file);
            break;
        }
        struct stat after {};
        if (::fstat(fd, &after) != 0) {
            reason = Reason("无法读取", file);
            break;
        }
        if (Unchanged(info, after) && used == static_cast<size_t>(after.st_size)) break;
        info = after;
    }
    ::close(fd);
    return reason;
}

} // namespace

std::string SaveFile::Read(const std::filesystem::path& file, std::string& text)
{
    int fd = -1;
    struct stat info {};
    if (std::string reason = OpenToRead(file, fd, info); !reason.empty()) return reason;
    std::string content;
    size_t used = 0;
    std::string reason = ReadOpen(
        fd, file, info,
        [&content](size_t size) {
            content.resize(size);
            return content.data();
        },
        used);
    if (!reason.empty()) return reason;
    content.resize(used);
    text = std::move(content);
    return "";
}

std::string SaveFile::Read(const std::filesystem::path& file, SaveText& text)
{
    int fd = -1;
    struct stat info {};
    if (std::string reason = OpenToRead(file, fd, info); !reason.empty()) return reason;
    size_t used = 0;
    std::string reason = ReadOpen(
        fd, file, info, [&text](size_t size) { return text.Room(size); }, used);
    text.size = reason.empty() ? used : 0;
    return reason;
}

SaveText::~SaveText()
{
    Release();
}

void SaveText::Release()
{
#if !defined(__EMSCRIPTEN__)
    if (mapped) ::munmap(data, capacity);
#endif
    mapped = false;
    data = nullptr;
    size = 0;
    capacity = 0;
    copy = std::string();
}

// Memory the system hands over filled in one call costs about half of what the same
// memory costs taken a page at a time as the read reaches it, and far less than cleared
// first: a long leaderboard's save is tens of megabytes.
char* SaveText::Room(size_t bytes)
{
    Release();
#if !defined(__EMSCRIPTEN__)
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#if defined(MAP_POPULATE)
    flags |= MAP_POPULATE;
#endif
    void* room = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (room != MAP_FAILED) {
        mapped = true;
        data = static_cast<char*>(room);
        capacity = bytes;
        return data;
    }
#endif
    copy.resize(bytes);
    data = copy.data();
    capacity = bytes;
    return data;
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
