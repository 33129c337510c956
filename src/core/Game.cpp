#include "core/Game.h"

#include "buildings/base_building.h"
#include "core/GameLogic.h"
#include "core/ObjectManager.h"
#include "core/anims.h"
#include "core/atlas_manager.h"
#include "core/base_object.h"
#include "core/camera_shaker.h"
#include "core/game_sprites.h"
#include "core/objects.h"
#include "core/script_resource_loader.h"
#include "core/timed.h"
#include "ui/AssistPanel.h"
#include "ui/DownloadManager.h"
#include "ui/GUICallbackCenter.h"
#include "ui/IconsManager.h"
#include "ui/Loading.h"
#include "ui/Notification.h"
#include "ui/ObjectBaseUI.h"
#include "ui/PopupAnimManager.h"
#include "ui/ResourceIconAnimManager.h"
#include "ui/Screen.h"
#include "ui/UIBuffer.h"
#include "ui/UITools.h"
#include "ui/WaitPanel.h"
#include "units/base.h"

Game::Game(const host::Host& services, std::uint32_t seed)
    : host(services),
      random_(seed),
      baseObject_(std::make_unique<BaseObjectHooks>()),
      factory_(std::make_unique<ObjectManager::State>()),
      objects_(std::make_unique<objects::State>()),
      timed_(std::make_unique<timed::State>()),
      gameSprites_(std::make_unique<game_sprites::State>()),
      screens_(std::make_unique<ScreenRegistry>()),
      uiTools_(std::make_unique<UITools::State>()),
      popupAnim_(std::make_unique<PopupAnimManager::State>()),
      notification_(std::make_unique<Notification::State>()),
      guiCallbacks_(std::make_unique<GUICallbackCenter::State>()),
      uiBuffer_(std::make_unique<UIBuffer::State>()),
      objectBaseUI_(std::make_unique<ObjectBaseUI::State>()),
      anims_(std::make_unique<anims::State>()),
      atlasManager_(std::make_unique<atlas_manager::State>()),
      resourceLoader_(std::make_unique<script_resource_loader::State>()),
      cameraShaker_(std::make_unique<camera_shaker::State>()),
      gameLogic_(std::make_unique<GameLogic::State>(host)),
      units_(std::make_unique<units::State>()),
      loading_(std::make_unique<Loading::State>()),
      downloadManager_(std::make_unique<DownloadManager::State>()),
      assistPanel_(std::make_unique<AssistPanel::State>()),
      icons_(std::make_unique<IconsManager::State>()),
      iconPulse_(std::make_unique<ResourceIconAnimManager::State>()),
      waitPanel_(std::make_unique<WaitPanel::State>()),
      buildings_(std::make_unique<base_building::State>()) {
    ObjectManager::registerBuiltinClasses(*factory_);
    registerScreens(*screens_);
}

Game::~Game() = default;

void Game::beginWorld() {
    objects_->preview.reset();
    // A live battle after a replay takes damage again, a scene after a shutdown unloads atlases
    // again, and an attack scene holds one battle-end listener, never a copy from the scene before.
    units_->msIsReplayMode = false;
    atlasManager_->unloadingMap = false;
    baseObject_->onObjectDestroyed.unRegister(GameLogic::battleEndListenerKey());
}
