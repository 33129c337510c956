#pragma once
// The host boundary: what the game logic may ask of its game host. One abstract interface per host
// service; the host hands one reference of each to the Game object when it starts the logic.

#include <memory>

namespace starbase {

class BaseObject;

namespace host {

class Developer;
class DoruVizuHelper;
class Player;
class Battle;
class Guest;
class Advisors;
class Missions;
class DoruVizuRequests;
class BuildingTable;
class MineBoostHelper;
class GarbageTable;
class DecorationTable;
class World;
class MapGrid;
class Camera;
class BaseBorder;
class Shaker;
class Sprites;
class Effects;
class UI;
class Pages;
class Localization;
class Materials;
class RenderHelper;
class DebugDraw;
class Device;
class Sounds;
class MusicManager;
class Textures;
class ResourceLoader;
class ContentPackages;
class QVAsync;
class TutorialHelper;
class UnitTable;
class PathFinder;
class AchievementsHelper;
class MatchLogsHelper;
class TowerTable;
class BuildingFigures;
class Corporation;
class Chat;
class Store;
class Social;
class Production;
class Files;
class StarportTable;

class ObjectAPI;
class StarBase;
class GameObjectContainer;
class GamePosition;
class Sprite;
class GameSprite;
class GameSpriteTemplate;
class Material;
class Affector;
class UIElement;
class PlistElem;
class AnimSprite;
class Texture;
class EffectsQueue;
class QVProtocolResponse;
class ChatMessage;
class Path;
class Sound;
class UnitUpdateLogic;
class MatchLog;
class TowerLogic;

using ObjectAPIPtr = std::shared_ptr<ObjectAPI>;
using StarBasePtr = std::shared_ptr<StarBase>;
using ContainerPtr = std::shared_ptr<GameObjectContainer>;
using GamePositionPtr = std::shared_ptr<GamePosition>;
using SpritePtr = std::shared_ptr<Sprite>;
using GameSpritePtr = std::shared_ptr<GameSprite>;
using GameSpriteTemplatePtr = std::shared_ptr<GameSpriteTemplate>;
using MaterialPtr = std::shared_ptr<Material>;
using AffectorPtr = std::shared_ptr<Affector>;
using UIElementPtr = std::shared_ptr<UIElement>;
using PlistElemPtr = std::shared_ptr<PlistElem>;
using AnimSpritePtr = std::shared_ptr<AnimSprite>;
using TexturePtr = std::shared_ptr<Texture>;
using EffectsQueuePtr = std::shared_ptr<EffectsQueue>;
using QVProtocolResponsePtr = std::shared_ptr<QVProtocolResponse>;
using ChatMessagePtr = std::shared_ptr<ChatMessage>;
using PathPtr = std::shared_ptr<Path>;
using SoundPtr = std::shared_ptr<Sound>;
using UnitUpdateLogicPtr = std::shared_ptr<UnitUpdateLogic>;
using MatchLogPtr = std::shared_ptr<MatchLog>;
using TowerLogicPtr = std::shared_ptr<TowerLogic>;

// A record's identifier, by which the host and the logic name a map object between them.
using Uid = int;
constexpr Uid kNoUid = -1;

// Every service the logic calls. Field names follow the host's owner objects where it has them.
struct Host {
    Developer* developer = nullptr;        // the developer screens: troop groups, base search
    DoruVizuHelper* doruVizu = nullptr;    // the scene: mode, object creation, the base's objects
    Player* player = nullptr;              // the own player (the loaded base's owner)
    Battle* battle = nullptr;              // the attack or replay, its units, the attacker's side
    Guest* guest = nullptr;                // a loaded base that is not the player's
    Advisors* advisors = nullptr;          // the player's four advisors and the attacker's tactical one
    Missions* missions = nullptr;          // the campaign's missions
    DoruVizuRequests* requests = nullptr;  // base loading requests
    BuildingTable* building = nullptr;     // static building tables
    MineBoostHelper* mineBoost = nullptr;  // static mine boost prices
    GarbageTable* garbage = nullptr;       // debris type names
    DecorationTable* decoration = nullptr; // decoration type names
    World* world = nullptr;                // map objects and containers, the start of input
    MapGrid* grid = nullptr;               // grid, conversions, footprints, layers
    Camera* camera = nullptr;              // camera and screen
    BaseBorder* border = nullptr;          // the base outline
    Shaker* shaker = nullptr;              // camera shake
    Sprites* sprites = nullptr;            // plain and animated sprites
    Effects* effects = nullptr;            // game sprites and affectors
    UI* ui = nullptr;                      // the UI element tree
    Pages* pages = nullptr;                // page and popup service
    Localization* localization = nullptr;  // texts by key
    Materials* material = nullptr;         // screen atlases and single pictures
    RenderHelper* render = nullptr;        // render layer thresholds
    DebugDraw* debugDraw = nullptr;        // the 2D debug pass
    Device* device = nullptr;              // log, device levels, clock
    Sounds* sound = nullptr;               // sound effects and sound templates
    MusicManager* music = nullptr;         // music
    Textures* texture = nullptr;           // texture files and loaded textures
    ResourceLoader* resourceLoader = nullptr; // the scene's asynchronous resource loader
    ContentPackages* content = nullptr;    // downloadable content packages
    QVAsync* qvAsync = nullptr;            // asynchronous server requests
    TutorialHelper* tutorial = nullptr;    // tutorial progress
    UnitTable* units = nullptr;            // unit type names, levels and figures
    PathFinder* pathFinder = nullptr;      // walkers and the path finder's view of the map
    AchievementsHelper* achievements = nullptr; // the player's achievements
    MatchLogsHelper* matchLogs = nullptr;  // the battle logs
    TowerTable* tower = nullptr;           // static tower figures (BaseTower)
    BuildingFigures* buildingFigures = nullptr; // static mine, storage and command centre figures
    Corporation* corporation = nullptr;    // the mirror of the own corporation
    Chat* chat = nullptr;                  // the corporation chat room
    Store* store = nullptr;                // resource packs, store items and shields
    Social* social = nullptr;              // social accounts and e-mail composition
    Production* production = nullptr;      // the starports' troops and their training, their starships
    StarportTable* starportTable = nullptr; // static starship figures (StarPort)
    Files* files = nullptr;                // the documents storage: the editor's level files
};

} // namespace host

} // namespace starbase
