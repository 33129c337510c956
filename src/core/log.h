#pragma once
// Diagnostics go to the host's log as plain lines; programming errors that must stop raise ScriptError.

#include <stdexcept>
#include <string>
#include <string_view>

#include "host/Vec2.h"

namespace starbase {

// One line to the host log, the text as the system writes it; a line the host does not keep costs
// nothing.
void print(std::string_view line);
// A vector to the host log, as "Vector(x=1.5,y=-2)".
void print(Vec2 v);

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace starbase
