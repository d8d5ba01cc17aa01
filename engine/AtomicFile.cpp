/*
 * Puts the bytes in a uniquely named sibling of the target and moves it into place last. In the
 * main function, `code` keeps the first errno through write, sync, close and rename; once it is
 * set, only the close still runs, so the descriptor never leaks.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace Tavrel::Engine {

namespace {

std::string Reason(int code) { return std::strerror(code); }

// Writes everything or returns the errno of the first failure (0 on success).
int WriteAll(int fd, std::string_view bytes) {
    // write may accept only part: if 4 of 10 bytes go out, the last 6 remain for the next round.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // No progress sets no errno and could loop forever.
        if (n == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
    const auto fail = [&](const std::string& reason) {
        if (error) *error = target.string() + ": " + reason;
        return false;
    };
    if (target.filename().empty()) return fail("not a file name");
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail("cannot create the folder: " + ec.message());
    }
    static std::atomic<unsigned> counter{0};
    // rename cannot cross filesystems, hence the same folder. The pid separates processes, the
    // counter calls within one: ".a.png.tmp-812-0", then ".a.png.tmp-812-1".
    const std::filesystem::path temp =
        folder / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                  std::to_string(counter.fetch_add(1)));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return fail(Reason(errno));
    int code = WriteAll(fd, bytes);
    // Synced before the rename, or a crash could leave the target's name on incomplete data.
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    if (code == 0 && ::rename(temp.c_str(), target.c_str()) != 0) code = errno;
    if (code != 0) {
        ::unlink(temp.c_str());
        return fail(Reason(code));
    }
    // The rename itself reaches the disk with the folder; a failure here loses nothing.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace Tavrel::Engine
