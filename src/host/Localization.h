#pragma once
// Localisation: texts by key in the current language.

#include <string>

#include "host/Host.h"

namespace starbase {

namespace host {

class Localization {
public:
    virtual ~Localization() = default;
    // The text of the key in the current language, or the default for a missing key.
    virtual std::string localization_getString(const std::string& key, const std::string& defaultText) = 0;
    // That language's picture for a "_lng" picture name.
    virtual std::string localization_resolveName(const std::string& picture) = 0;
    // The current language, and a language's name.
    virtual int localization_getLanguage() = 0;
    virtual std::string localization_getLanguageName(int language) = 0;
};

} // namespace host

} // namespace starbase
