#pragma once
// Base loading requests. Each starts loading a base; the host then walks the scene-load entries of the
// main module (unload and preload, progress, resources loaded, objects, after scene loaded).

#include <string>

namespace starbase {

namespace host {

class DoruVizuRequests {
public:
    virtual ~DoruVizuRequests() = default;
    virtual void requestOwnDoruVizu() = 0;
    virtual void requestGuestDoruVizu(const std::string& playerId) = 0;
    virtual void requestDoruVizuForAttack(int starportUid, const std::string& playerId) = 0;
    // Any opponent, the fallback of a page kind that names no base.
    virtual void requestDoruVizuForAttack(int starportUid) = 0;
    virtual void requestDoruVizuForRevenge(int starportUid, const std::string& playerId, const std::string& matchId) = 0;
    virtual void requestTutorialForAttack(int starportUid, const std::string& missionRefName) = 0;
    virtual void requestMission(int starportUid, const std::string& missionRefName) = 0;
    // The recorded battle of that match, played back.
    virtual void requestDoruVizuForReplay(const std::string& matchId) = 0;
    // Asks the server whether revenge on that match is open; it answers through onRevengeAccess or
    // onRevengeDenied.
    virtual void requestRevengeAbility(const std::string& playerId, const std::string& matchId) = 0;
    virtual void dev_requestDoruVizu(const std::string& playerId) = 0;
    virtual void dev_requestMission(const std::string& missionName) = 0;
    virtual void dev_requestDoruVizuForAttack(const std::string& playerId, int configGroup) = 0;
};

} // namespace host

} // namespace starbase
