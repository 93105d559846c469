/*
 * Reads, replaces, appends to and removes files through POSIX calls, and checks names that come
 * from outside. File contents pass through OpenFile, which closes its descriptor at the end of the
 * scope and reports failures as IOException. WriteFileAtomically puts its process number into the
 * partial file's name, and RemoveLeftoversOf reads it back from there, so both depend on the
 * format in PartialName.
 */
#include "base/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include "base/strings.h"

namespace KIVO {

namespace {

namespace fs = std::filesystem;

// The reason comes from errno, so call this straight after the failing call, before another one
// can change it.
[[noreturn]] void Fail(std::string_view action, const fs::path& file) {
    throw IOException(fmt::format("Cannot {} '{}': {}", action, file.string(), std::generic_category().message(errno)));
}

class OpenFile {
public:
    OpenFile(fs::path path, int flags)
        : _path(std::move(path)), _descriptor(open(_path.c_str(), flags | O_CLOEXEC, 0666)) {
        // A throwing constructor skips the destructor, so close never sees a negative descriptor.
        if (_descriptor < 0) Fail("open", _path);
    }
    ~OpenFile() { close(_descriptor); }
    // A copy would close the same descriptor twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    std::string ReadAll() const {
        std::string bytes;
        char block[1 << 16];
        // 0 is the end of the file and ends the loop; -1 enters it, and is tried again when a
        // signal interrupted the call.
        while (const ssize_t count = read(_descriptor, block, sizeof block)) {
            if (count > 0)
                bytes.append(block, count);
            else if (errno != EINTR)
                Fail("read", _path);
        }
        return bytes;
    }

    void Write(std::string_view bytes) const {
        // write may take fewer bytes than it was given, so the rest is offered again until none is
        // left.
        while (!bytes.empty()) {
            const ssize_t count = write(_descriptor, bytes.data(), bytes.size());
            if (count >= 0)
                bytes.remove_prefix(count);
            else if (errno != EINTR)
                Fail("write", _path);
        }
    }

    void Sync() const {
        if (fsync(_descriptor) != 0) Fail("sync", _path);
    }

private:
    // Must stay declared before _descriptor: members are initialised in this order, and open reads
    // _path.
    fs::path _path;
    int _descriptor;
};

/// Beside the file: ".<name>.<process>-<number>.partial".
std::string PartialName(const fs::path& file, pid_t process, unsigned number) {
    // For "save.json", process 41 and number 3 this is ".save.json.41-3.partial".
    return fmt::format(".{}.{}-{}.partial", file.filename().string(), process, number);
}

/// A folder that cannot be made shows when the file is opened.
void MakeFolderOf(const fs::path& file) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
}

/// Makes a rename last through a power cut. A folder that cannot be synced leaves the rename as it is.
void SyncFolderOf(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

std::string ReadFile(const fs::path& file) {
    return OpenFile(file, O_RDONLY).ReadAll();
}

std::optional<std::string> TryReadFile(const fs::path& file) {
    try {
        return ReadFile(file);
    } catch (const IOException&) {
        return std::nullopt;
    }
}

void WriteFileAtomically(const fs::path& file, std::string_view bytes) {
    // Gives simultaneous writes in this process different partial files; the process number does
    // so between processes.
    static std::atomic<unsigned> writes;
    MakeFolderOf(file);
    // In the same folder as the target, because rename cannot cross file systems.
    const fs::path partial = file.parent_path() / PartialName(file, getpid(), writes++);
    try {
        const OpenFile output(partial, O_WRONLY | O_CREAT | O_TRUNC);
        output.Write(bytes);
        // Must come before the rename, or a power cut could leave the new name on a file whose
        // bytes never reached the disk.
        output.Sync();
        if (rename(partial.c_str(), file.c_str()) != 0) Fail("replace", file);
        SyncFolderOf(file);
    } catch (const IOException&) {
        RemoveFile(partial);
        throw;
    }
}

void RemoveLeftoversOf(const fs::path& file) {
    const std::string prefix = "." + file.filename().string() + ".";
    std::error_code failure;
    for (const auto& entry : fs::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), failure)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".partial")) continue;
        // For "save.json" the rest of the name is "41-3.partial", and the part before the dash is
        // the process. A partial of "save.json.bak" has the same prefix but leaves "bak.41", which
        // is no number.
        const std::optional<int> process = ParseInt(Split(name.substr(prefix.size()), '-').front());
        // A process that is gone, or that is another now, writes no more to it.
        if (process && *process > 0 && kill(*process, 0) != 0 && errno == ESRCH) RemoveFile(entry.path());
    }
}

void AppendToFile(const fs::path& file, std::string_view bytes) {
    MakeFolderOf(file);
    OpenFile(file, O_WRONLY | O_CREAT | O_APPEND).Write(bytes);
}

bool RemoveFile(const fs::path& file) {
    return unlink(file.c_str()) == 0;
}

bool IsSafeFileName(std::string_view name) {
    // As unsigned values the bytes of non-ASCII UTF-8 lie above the control characters and pass; a
    // signed char would make them negative.
    const auto isForbidden = [](unsigned char c) { return c < ' ' || c == 0x7f || c == '/' || c == '\\'; };
    return !name.empty() && name.size() <= NAME_MAX && name != "." && name != ".." &&
           std::ranges::none_of(name, isForbidden);
}

bool IsSafeRelativePath(std::string_view path) {
    // An absolute path or "a//b" has an empty component, which IsSafeFileName refuses.
    return std::ranges::all_of(Split(path, '/'), IsSafeFileName);
}

}  // namespace KIVO
