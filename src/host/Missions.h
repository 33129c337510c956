#pragma once
// Missions service: the campaign's missions as the host's tables name them.

#include <string>

namespace starbase {

namespace host {

class Missions {
public:
    virtual ~Missions() = default;
    // The reference name of a mission by its 0-based index; "" for an index the tables do not hold.
    virtual std::string getInfo_getReferenceMissionName(int index) = 0;
};

} // namespace host

} // namespace starbase
