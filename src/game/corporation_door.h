#pragma once
// The fuzzers' and tests' door to the corporation client: a request as the corporation screens make it,
// named by its request path with its wire arguments, and the client's state as lines. Not part of the
// export table, and not installed: a host reaches the corporation only through the screens.

#include <functional>
#include <map>
#include <string>

namespace starbase {

namespace corporation_door {
// The operation by its request path's name (the fifteen sent and the two made up), its arguments by
// their wire names. `answered` gets the status and a line saying what the data held ("none" for
// nothing). False when nothing went out and no cached answer came.
bool request(const std::string& path, const std::map<std::string, std::string>& args,
             std::function<void(int status, const std::string& data)> answered);
// The own id, and each cached corporation's record and list sizes, in id order.
std::string state();
} // namespace corporation_door

} // namespace starbase
