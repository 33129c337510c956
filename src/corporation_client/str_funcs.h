#pragma once
// Text helpers for the body of a server notice: an XML-escaped, URL-encoded key=value list.

#include <map>
#include <string>
#include <string_view>

namespace starbase {

namespace str_funcs {

// Character references replaced in one pass, left to right: the five names and "#" with a decimal
// code from 0 to 255; any other is left as it stands, and the result is not scanned again.
std::string xmlUnescape(std::string_view text);
// "+" as a space first, then "%" with two hex digits as that byte; any other "%" stays.
std::string decodeURI(std::string_view text);
// Every well-formed key=value pair, decoded; a later pair with the same key wins.
std::map<std::string, std::string> getArgsDictFromUrlencodedString(std::string_view text);

} // namespace str_funcs

} // namespace starbase
