#include "fuzz/FuzzReader.h"

namespace fuzz {

std::vector<Reader>& readers() {
    static std::vector<Reader> all; // filled before main by the registrations
    return all;
}

void checkOneLine(const std::string& message) {
    for (const char ch : message)
        check(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f, "a control byte in the error: " + message);
}

} // namespace fuzz
