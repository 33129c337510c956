#include "sim/ReadFile.h"

#include <fstream>

namespace sim {

FileText readFile(const std::string& path, std::size_t maxBytes) {
    FileText result;
    std::ifstream in(path, std::ios::binary);
    if (!in) return result;
    char chunk[1 << 16];
    // one byte past the limit tells a file of exactly the limit from a longer one
    while (in && result.text.size() <= maxBytes) {
        in.read(chunk, sizeof chunk);
        result.text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    // a folder opens, then fails on the first read
    if (in.bad()) return {};
    if (result.text.size() > maxBytes) return {FileText::tooLarge, {}};
    result.status = FileText::ok;
    return result;
}

} // namespace sim
