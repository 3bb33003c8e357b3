#pragma once

namespace Orvane
{
class GameObjectManager;
} // namespace Orvane
class AttackSpriteManager;
class Background;
class Camera;
class CameraView;
class EnemySpawner;
class EnemySpriteManager;
class HPBar;
class HudReadout;
class InterfaceManager;
class MatchEffects;
class PausePanel;
class ShowCollision;
class Timer;
class VelmSpawner;

// The play state's services, each kept as the match's load adds it to the state, so the
// frame and the objects reach them directly instead of searching the state's components.
// The state still owns them all; the pointers are valid until it unloads.
struct MatchServices
{
    Orvane::GameObjectManager* objects = nullptr;
    Camera* camera = nullptr;
    CameraView* view = nullptr;
    ShowCollision* showCollision = nullptr;
    AttackSpriteManager* attackSprites = nullptr;
    EnemySpriteManager* enemySprites = nullptr;
    VelmSpawner* velmSpawner = nullptr;
    EnemySpawner* enemySpawner = nullptr;
    MatchEffects* effects = nullptr;
    Background* background = nullptr;
    InterfaceManager* interface = nullptr;
    HPBar* hpBar = nullptr;
    Timer* timer = nullptr;
    HudReadout* readout = nullptr;
    PausePanel* pausePanel = nullptr;
};
