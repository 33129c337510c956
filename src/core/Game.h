#pragma once
// The one object holding all state the logic keeps between host calls: one member per module. The
// host creates it when it starts the logic (a test makes a fresh one per test) and provides game().

#include <cstdint>
#include <memory>
#include <random>

#include "host/Host.h"

struct BaseObjectHooks;
class ScreenRegistry;
namespace objects { struct State; }
namespace ObjectManager { struct State; }
namespace timed { struct State; }
namespace game_sprites { struct State; }
namespace UITools { struct State; }
namespace PopupAnimManager { struct State; }
namespace Notification { struct State; }
namespace GUICallbackCenter { struct State; }
namespace UIBuffer { struct State; }
namespace ObjectBaseUI { struct State; }
namespace anims { struct State; }
namespace atlas_manager { struct State; }
namespace script_resource_loader { struct State; }
namespace camera_shaker { struct State; }
namespace GameLogic { struct State; }
namespace units { struct State; }
namespace Loading { struct State; }
namespace DownloadManager { struct State; }
namespace AssistPanel { struct State; }
namespace IconsManager { struct State; }
namespace ResourceIconAnimManager { struct State; }
namespace WaitPanel { struct State; }
namespace base_building { struct State; }

class Game {
public:
    explicit Game(const host::Host& services, std::uint32_t seed = 0);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    host::Host host;

    // The one seeded generator; every random choice of the logic comes from it.
    std::mt19937& random() { return random_; }

    BaseObjectHooks& baseObject() { return *baseObject_; }
    ObjectManager::State& factory() { return *factory_; }
    objects::State& objects() { return *objects_; }
    timed::State& timed() { return *timed_; }
    game_sprites::State& gameSprites() { return *gameSprites_; }
    ScreenRegistry& screens() { return *screens_; }
    UITools::State& uiTools() { return *uiTools_; }
    PopupAnimManager::State& popupAnim() { return *popupAnim_; }
    Notification::State& notification() { return *notification_; }
    GUICallbackCenter::State& guiCallbacks() { return *guiCallbacks_; }
    UIBuffer::State& uiBuffer() { return *uiBuffer_; }
    ObjectBaseUI::State& objectBaseUI() { return *objectBaseUI_; }
    anims::State& anims() { return *anims_; }
    atlas_manager::State& atlasManager() { return *atlasManager_; }
    script_resource_loader::State& resourceLoader() { return *resourceLoader_; }
    camera_shaker::State& cameraShaker() { return *cameraShaker_; }
    GameLogic::State& gameLogic() { return *gameLogic_; }
    units::State& units() { return *units_; }
    Loading::State& loading() { return *loading_; }
    DownloadManager::State& downloadManager() { return *downloadManager_; }
    AssistPanel::State& assistPanel() { return *assistPanel_; }
    IconsManager::State& icons() { return *icons_; }
    ResourceIconAnimManager::State& iconPulse() { return *iconPulse_; }
    WaitPanel::State& waitPanel() { return *waitPanel_; }
    base_building::State& buildings() { return *buildings_; }

    // A new game world starts loading: forget what belonged to the previous one.
    void beginWorld();

private:
    std::mt19937 random_;
    std::unique_ptr<BaseObjectHooks> baseObject_;
    std::unique_ptr<ObjectManager::State> factory_;
    std::unique_ptr<objects::State> objects_;
    std::unique_ptr<timed::State> timed_;
    std::unique_ptr<game_sprites::State> gameSprites_;
    std::unique_ptr<ScreenRegistry> screens_;
    std::unique_ptr<UITools::State> uiTools_;
    std::unique_ptr<PopupAnimManager::State> popupAnim_;
    std::unique_ptr<Notification::State> notification_;
    std::unique_ptr<GUICallbackCenter::State> guiCallbacks_;
    std::unique_ptr<UIBuffer::State> uiBuffer_;
    std::unique_ptr<ObjectBaseUI::State> objectBaseUI_;
    std::unique_ptr<anims::State> anims_;
    std::unique_ptr<atlas_manager::State> atlasManager_;
    std::unique_ptr<script_resource_loader::State> resourceLoader_;
    std::unique_ptr<camera_shaker::State> cameraShaker_;
    std::unique_ptr<GameLogic::State> gameLogic_;
    std::unique_ptr<units::State> units_;
    std::unique_ptr<Loading::State> loading_;
    std::unique_ptr<DownloadManager::State> downloadManager_;
    std::unique_ptr<AssistPanel::State> assistPanel_;
    std::unique_ptr<IconsManager::State> icons_;
    std::unique_ptr<ResourceIconAnimManager::State> iconPulse_;
    std::unique_ptr<WaitPanel::State> waitPanel_;
    std::unique_ptr<base_building::State> buildings_;
};

// The current Game. Provided by the host, which owns the Game it created.
Game& game();
