/*
 * Decodes the argument list carried in a chat message. xmlUnescape comes first, because it turns
 * an escaped &amp; back into the & that separates pairs; getArgsDictFromUrlencodedString then
 * splits the text and passes each key and value through decodeURI. Input that does not parse is
 * copied or skipped, with no error reported.
 */
#include "corporation_client/str_funcs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace starbase {

namespace str_funcs {

namespace {

bool isAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isKeyChar(char c) { return isAsciiAlnum(c) || isSpace(c) || c == '_' || c == '+'; }
bool isValueChar(char c) { return isKeyChar(c) || c == '-' || c == '%'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::array<std::pair<std::string_view, char>, 5> kNamedReferences{
    {{"amp", '&'}, {"apos", '\''}, {"gt", '>'}, {"lt", '<'}, {"quot", '"'}}};

// What a reference's name (after "&" and an optional "#") stands for, or -1 to leave it.
int referenceByte(std::string_view name, bool hash) {
    for (const auto& [n, c] : kNamedReferences)
        if (name == n) return static_cast<unsigned char>(c);
    if (!hash) return -1;
    int code = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return -1;
        // held below the first value past a byte, so a long run of digits cannot overflow
        code = std::min(code * 10 + (c - '0'), 256);
    }
    // &#65; gives A. For &#999; the capped total is 256, so the reference stays as written.
    return code <= 255 ? code : -1;
}

} // namespace

std::string xmlUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        std::size_t j = i + 1;
        const bool hash = j < text.size() && text[j] == '#';
        if (hash) ++j;
        std::size_t k = j;
        while (k < text.size() && isAsciiAlnum(text[k])) ++k;
        // A bare &, or a name without its closing semicolon, is copied as one character and the
        // scan goes on right after it.
        if (k == j || k >= text.size() || text[k] != ';') {
            out += text[i++];
            continue;
        }
        const int byte = referenceByte(text.substr(j, k - j), hash);
        if (byte < 0) out.append(text.substr(i, k + 1 - i));
        else out += static_cast<char>(byte);
        // The scan moves past the replacement, so text is unescaped once only: &amp;lt; becomes
        // &lt; and not <.
        i = k + 1;
    }
    return out;
}

std::string decodeURI(std::string_view text) {
    // Plus signs become spaces before the percent codes are read, so a plus written as %2B
    // survives.
    std::string spaced(text);
    for (char& c : spaced)
        if (c == '+') c = ' ';
    std::string out;
    out.reserve(spaced.size());
    for (std::size_t i = 0; i < spaced.size(); ++i) {
        // %41 gives 4 * 16 + 1 = 65, an A. A percent sign without two hex digits after it is kept
        // as it is.
        if (spaced[i] == '%' && i + 2 < spaced.size() && hexValue(spaced[i + 1]) >= 0 && hexValue(spaced[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(spaced[i + 1]) * 16 + hexValue(spaced[i + 2]));
            i += 2;
        } else {
            out += spaced[i];
        }
    }
    return out;
}

std::map<std::string, std::string> getArgsDictFromUrlencodedString(std::string_view text) {
    std::map<std::string, std::string> args;
    std::size_t p = 0;
    const std::size_t n = text.size();
    while (p < n) {
        std::size_t k = p;
        while (k < n && text[k] == '&') ++k;
        std::size_t q = k;
        while (q < n && isKeyChar(text[q])) ++q;
        if (q == k) {
            // nothing from p to k can start a pair: the ampersands lead only to this byte
            p = k + 1;
            continue;
        }
        if (q < n && text[q] == '=') {
            std::size_t v = q + 1;
            while (v < n && isValueChar(text[v])) ++v;
            if (v > q + 1) {
                // The pair is cut out before decoding, so an encoded & or = (%26, %3D) stays
                // inside its value. A repeated key keeps the last value, and a key with an empty
                // value is not stored: a=1&b=&a=2 gives only a=2.
                args[decodeURI(text.substr(k, q - k))] = decodeURI(text.substr(q + 1, v - q - 1));
                p = v;
                continue;
            }
        }
        // a start inside this key ends at the same byte and fails the same way
        p = q;
    }
    return args;
}

} // namespace str_funcs

} // namespace starbase
