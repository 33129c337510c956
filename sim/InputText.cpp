/*
 * Makes text from the input fit on one line of an error message by escaping it, and shortens long
 * type names.
 */
#include "sim/InputText.h"

namespace sim {

namespace {
constexpr std::size_t kQuotedTypeBytes = 64;
} // namespace

std::string quotedType(const std::string& type) {
    if (type.size() <= kQuotedTypeBytes) return "'" + escaped(type) + "'";
    // Cut before escaping, so the limit counts input bytes and the result may be longer.
    return "'" + escaped(type.substr(0, kQuotedTypeBytes)) + "...'";
}

std::string escaped(std::string_view name, bool quoted) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char ch : name) {
        // Unsigned, or bytes from 0x80 up could compare as negative and be taken for control
        // bytes.
        const auto c = static_cast<unsigned char>(ch);
        if (!quoted && c >= 0x20 && c != 0x7f) {
            out += ch;
            continue;
        }
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\'': out += "\\'"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                // Two hex digits, high half first: byte 0x1b becomes \x1b.
                out += kHex[c >> 4];
                out += kHex[c & 0xf];
            } else {
                out += ch;
            }
        }
    }
    return out;
}

} // namespace sim
