#pragma once
// Diagnostics go to the host's log as plain lines; programming errors that must stop raise ScriptError.

#include <stdexcept>
#include <string>

// One line to the host log, the text as the system writes it.
void print(const std::string& line);

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
