#pragma once
// The host's mirror of the player's own corporation.

#include <memory>
#include <string>
#include "host/Host.h"

namespace starbase {

namespace host {

class CorporationInfo {
public:
    virtual ~CorporationInfo() = default;
    virtual std::string getId() = 0; // "" for none
    virtual void setId(const std::string& id) = 0;
    virtual std::string getName() = 0;
    virtual void setName(const std::string& name) = 0;
    // "president", "top_manager", "manager", or "" for none
    virtual std::string getPlayerPosition() = 0;
    virtual void setPlayerPosition(const std::string& position) = 0;
    virtual int getLevel() = 0;
    virtual void setLevel(int level) = 0;
    virtual int getTrophies() = 0;
    virtual void setTrophies(int trophies) = 0;
};

using CorporationInfoPtr = std::shared_ptr<CorporationInfo>;

class Corporation {
public:
    virtual ~Corporation() = default;
    virtual CorporationInfoPtr getCorporationInfo() = 0;
    // The player has joined a corporation: the host brings its own state in step.
    virtual void onJoinCorporation() = 0;
};

} // namespace host

} // namespace starbase
