#include "sim/WriteFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace sim {

namespace {

std::string lastError() { return std::strerror(errno); }

// Every byte, however the system splits the writes.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::optional<std::string> writeFileWhole(const std::string& path, std::string_view text) {
    // A device or a folder is not replaced by a file (/dev/full would be, for a root user).
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) return "is not a regular file";
    std::vector<char> name(path.begin(), path.end());
    for (const char c : std::string_view(".XXXXXX")) name.push_back(c);
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return lastError();
    const std::string part(name.data());
    // as a file made by open() would be, not only its owner's as mkstemp makes it
    const mode_t mask = ::umask(0);
    ::umask(mask);
    std::optional<std::string> failed;
    if (::fchmod(fd, 0666 & ~mask) != 0 || !writeAll(fd, text) || ::fsync(fd) != 0) failed = lastError();
    if (::close(fd) != 0 && !failed) failed = lastError();
    if (!failed && ::rename(part.c_str(), path.c_str()) != 0) failed = lastError();
    if (failed) ::unlink(part.c_str());
    return failed;
}

} // namespace sim
