#include "game/GameMode.h"

#include "engine/Engine.h"
#include "game/AttackSpriteManager.h"
#include "game/Background.h"
#include "game/DebugPanel.h"
#include "game/ElementTable.h"
#include "game/Enemy.h"
#include "game/EnemySpawner.h"
#include "game/EnemySpriteManager.h"
#include "game/GameStates.h"
#include "game/HPBar.h"
#include "game/HudReadout.h"
#include "game/InterfaceManager.h"
#include "game/MatchEffects.h"
#include "game/PausePanel.h"
#include "game/RunFigures.h"
#include "game/ScreenCover.h"
#include "game/Timer.h"
#include "game/Tovrin.h"
#include "game/Velm.h"
#include "game/VelmSpawner.h"
#include "objects/Camera.h"
#include "objects/CameraView.h"
#include "objects/GameObjectManager.h"
#include "objects/ShowCollision.h"

#include <GL/glew.h>

#include <algorithm>

bool gameWon = false;

using Orvane::Engine;

namespace
{
Orvane::vec2 WindowSize()
{
    const Orvane::ivec2 size = Engine::GetWindow().GetSize();
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}
} // namespace

GameMode::GameMode()
{
    // The viewport is the window's: it letterboxes the picture in every frame.
    glClearColor(0.3f, 1.0f, 0.3f, 1.0f);
}

void GameMode::Load()
{
    CheckElementRows(ElementRows());
    // Before the first draw from the shared generator: a replay sets it back to the recording's.
    stateHash = StateHash{};
    Engine::Instance().BeginMatch(
        [this]
        {
            stateHash.Fold(*this);
            return stateHash.Value();
        });
    // A focus lost or a pad pulled out between matches leaves nothing to pause.
    Engine::Instance().TakeFocusLoss();
    const Orvane::vec2 window = WindowSize();
    services = MatchServices{};
    // The object manager comes first: the Tovrin's constructor adds its aura to it.
    services.objects = Add(new Orvane::GameObjectManager());
    auto* camera =
        new Camera(Orvane::Rect{{-0.25f * window.x, -0.3f * window.y}, {0.25f * window.x, 0.3f * window.y}});
    camera->SetExtent({{-1250.0f, -1500.0f}, {1250.0f, 1500.0f}});
    services.camera = Add(camera);
    auto* view = Add(new CameraView());
    services.view = view;
    view->SetFramebufferSize(window);
    view->SetZoom(0.7f);

    player = new Tovrin(services, {0.0f, 0.0f});
    services.objects->Add(player);
    // The camera stops at its extent; the Tovrin stops where the camera still shows all of it.
    field = TovrinField(camera->GetExtent(), window, view->GetZoom(), player->GetScale());
    player->ConfineTo(field);

    services.showCollision = Add(new ShowCollision(Orvane::Input::Keys::Tilde));
    // The enemy prototypes must exist before the first slime is made.
    services.attackSprites = Add(new AttackSpriteManager());
    services.attackSprites->LoadAll();
    services.enemySprites = Add(new EnemySpriteManager());
    services.enemySprites->LoadAll();
    // What the spawners will make in the middle of the match is read now, so play opens
    // no file.
    Velm::LoadSharedFiles();
    Enemy::LoadSharedFiles();
    services.effects = Add(new MatchEffects());

    // These two draws come from the shared generator in this order.
    services.velmSpawner = Add(new VelmSpawner(services, Orvane::RandomFloat(2.0f, 3.0f), player, field));
    services.enemySpawner = Add(new EnemySpawner(services, Orvane::RandomFloat(2.0f, 2.1f), player));

    services.background = Add(new Background("Assets/Image/Background/Background.png"));
    services.interface = Add(new InterfaceManager());
    services.interface->AddElement("Assets/Image/Interface/Frame.png", {-0.00057f, 0.0008f},
                                   {0.0002f, 0.00054f});
    services.hpBar = Add(new HPBar("Assets/Image/Interface/HPFrameBack.png",
                                   "Assets/Image/Interface/HPBar.png", "Assets/Image/Interface/HPFrame.png",
                                   {-0.00025f, 0.00085f}, {0.0004f, 0.00015f}, player));
    services.timer = Add(new Timer(
        "Assets/Image/Interface/TimerFrameBack.png", "Assets/Image/Interface/TimerBar.png",
        "Assets/Image/Interface/TimerFrame.png", {0.0f, -0.001f}, {0.0004f, 0.00015f}, matchLength));
    services.readout = Add(new HudReadout(*services.timer, *services.hpBar, *player));
    services.pausePanel = Add(new PausePanel());
    paused = false;
    countInLeft = 0.0f;
    decided = false;
    gameWon = false;
    lastRun = RunFigures{};

    Orvane::SoundManager& sound = Engine::GetSoundManager();
    sound.PlayBGM(sound.GetBGMPath());
    onCard = Engine::Instance().TakeStartCard();
    if (onCard)
    {
        // The match waits for the player: its music and its keys with it.
        sound.PauseBGM();
        Engine::GetInput().Suspend();
        Engine::GetLogger().LogEvent("Start card shown");
    }
    glClear(GL_COLOR_BUFFER_BIT);
}

Orvane::Rect GameMode::TovrinField(const Orvane::Rect& cameraExtent, Orvane::vec2 framebufferSize, float zoom,
                                   Orvane::vec2 tovrinSize)
{
    // A camera at (x, y) shows framebuffer / (2 zoom) world units either side of it.
    const Orvane::vec2 margin = framebufferSize * (0.5f / zoom) - tovrinSize * 0.5f;
    return {{cameraExtent.Left() - margin.x, cameraExtent.Bottom() - margin.y},
            {cameraExtent.Right() + margin.x, cameraExtent.Top() + margin.y}};
}

Orvane::mat3 GameMode::WorldToNDC() const
{
    return services.view->GetWorldToNDC(*services.camera);
}

void GameMode::UpdateCard()
{
    Orvane::Input& input = Engine::GetInput();
    if (input.IsKeyReleased(quitKey))
    {
        Engine::GetGameStateManager().Shutdown();
        return;
    }
    // A focus lost or a pad pulled out under the card leaves nothing to pause.
    Engine::Instance().TakeFocusLoss();
    bool started = false;
    for (int key = 1; key < static_cast<int>(Orvane::Input::Keys::Count); ++key)
    {
        const auto k = static_cast<Orvane::Input::Keys>(key);
        // Every press is consumed, so none is left for the first frame of play.
        if (input.IsKeyPressed(k) && k != quitKey)
            started = true;
    }
    if (!started)
        return;
    onCard = false;
    input.Resume();
    Engine::GetSoundManager().ResumeBGM();
    Engine::GetLogger().LogEvent("Started by the player");
}

void GameMode::Update(float dt)
{
    if (onCard)
    {
        UpdateCard();
        return;
    }
    Orvane::Input& input = Engine::GetInput();
    // A count takes its first step in the frame after the one that starts it, whose frame
    // time may be the whole wait of the pause.
    const bool counting = countInLeft > 0.0f;
    // The pause comes first, so the frame that pauses moves nothing.
    const bool byKey = input.IsKeyReleased(pauseKey);
    const bool byPad = input.IsKeyReleased(padPauseKey);
    if (byKey || byPad)
    {
        const std::string cause = byKey ? "key" : "pad";
        if (paused)
            CountIn(cause);
        else
            Pause(cause);
    }
    // After the keys: a release polled just before the focus went cannot undo this pause.
    if (Engine::Instance().TakeFocusLoss())
        Pause("focus");

    Orvane::SoundManager& sound = Engine::GetSoundManager();
    if (input.IsKeyReleased(muteKey))
        sound.SetMuted(!sound.IsMuted());
    if (paused)
        services.pausePanel->Control(input, sound);
    else if (countInLeft > 0.0f)
    {
        // The frame that ends the count still stands; the next one moves.
        if (counting && countInLeft - dt <= 0.0f)
            Resume(countInCause);
        else if (counting)
            countInLeft -= dt;
    }
    else
        UpdateMatch(dt);

    Orvane::GameStateManager& states = Engine::GetGameStateManager();
    const bool replay = input.IsKeyReleased(padReplayKey);
    if (input.IsKeyReleased(reloadKey) || (paused && replay))
        states.ReloadGameState();
    if (input.IsKeyReleased(quitKey))
        states.Shutdown();
}

void GameMode::UpdateMatch(float dt)
{
    services.velmSpawner->Update(dt);
    services.enemySpawner->Update(dt);
    // The objects are placed in view of last frame's camera; it follows the Tovrin after.
    services.objects->UpdateAll(dt, WorldToNDC());
    // What the pass did is shown, never acted on.
    services.effects->Update(dt);
    services.effects->Observe(services.objects->GetObjects(), *player);
    services.camera->Update(player->GetPosition());
    services.showCollision->Update(dt);
    Timer* timer = services.timer;
    timer->Update(dt);

    // The first outcome stands: a win at time-up is not undone by a slime in the update the
    // state manager runs before the end screen, nor a loss by the clock.
    if (decided)
        return;
    const bool timeUp = timer->GetTimeLeft() <= 0.0f;
    const bool dead = player->health <= 0.0f;
    if (!timeUp && !dead)
        return;
    // Dying in the last frame still loses.
    gameWon = !dead;
    decided = true;
    lastRun.timeLasted = gameWon ? matchLength : std::min(matchLength - timer->GetTimeLeft(), matchLength);
    lastRun.healthLeft = std::max(player->health, 0.0f);
    Engine::GetGameStateManager().SetNextGameState(GameStates::end);
}

void GameMode::Pause(const std::string& cause)
{
    // A decided match only waits for the end screen.
    if (paused || decided || player == nullptr)
        return;
    paused = true;
    // The music waits through a count too; only the keys were given back.
    if (countInLeft <= 0.0f)
        Engine::GetSoundManager().PauseBGM();
    countInLeft = 0.0f;
    Engine::GetInput().Suspend();
    Engine::GetLogger().LogEvent("Paused: " + cause);
}

void GameMode::CountIn(const std::string& cause)
{
    if (!paused)
        return;
    GiveTheKeysBack();
    countInLeft = countInLength;
    countInCause = cause;
    Engine::GetLogger().LogEvent("Counting in: " + cause);
}

void GameMode::Resume(const std::string& cause)
{
    if (!paused && countInLeft <= 0.0f)
        return;
    if (paused)
        GiveTheKeysBack();
    countInLeft = 0.0f;
    Engine::GetSoundManager().ResumeBGM();
    Engine::GetLogger().LogEvent("Resumed: " + cause);
}

void GameMode::GiveTheKeysBack()
{
    paused = false;
    Engine::GetInput().Resume();
    // Keys let go during the pause were never seen let go by the match.
    player->DropCharge();
}

void GameMode::Draw()
{
    Engine::GetSpriteBatch().Clear();
    const Orvane::mat3 worldToNDC = WorldToNDC();
    services.background->Draw(worldToNDC, static_cast<int>(backgroundScale));
    services.objects->DrawAll(worldToNDC, services.showCollision->IsEnabled());
    services.effects->Draw(worldToNDC);
    if (IsCovered(services.objects->GetObjects(), *player))
        player->DrawSilhouette();
    const Orvane::vec2 window = WindowSize();
    // A HUD piece the Tovrin walks under fades while it is there.
    const Orvane::Rect figure = TovrinBox(*player);
    services.interface->Draw(window, figure);
    services.hpBar->Draw(window, figure);
    services.timer->Draw(window, figure);
    services.readout->Draw(window, Engine::GetSoundManager().IsMuted(), figure);
    if (onCard)
        services.pausePanel->DrawStartCard(window);
    else if (paused)
        services.pausePanel->Draw(window, Engine::GetSoundManager());
    else if (countInLeft > 0.0f)
        services.pausePanel->DrawCount(countInLeft / countInLength);
    Engine::GetSpriteBatch().Flush();
}

void GameMode::DrawImGui()
{
    const ShowCollision* debugView = services.showCollision;
    if (player == nullptr || debugView == nullptr || !debugView->IsEnabled())
        return;
    DrawDebugPanel(DebugPanelLines(*player, *services.camera, *services.timer));
}

void GameMode::Unload()
{
    if (player != nullptr && services.timer != nullptr)
    {
        const Orvane::MatchEnd end =
            !decided ? Orvane::MatchEnd::Left : (gameWon ? Orvane::MatchEnd::Won : Orvane::MatchEnd::Lost);
        Engine::Instance().EndMatch(end, matchLength - services.timer->GetTimeLeft(), player->health);
    }
    // Played again or quit from the pause: the keys belong to the game again.
    if (paused || onCard)
        Engine::GetInput().Resume();
    paused = false;
    onCard = false;
    countInLeft = 0.0f;
    player = nullptr;
    Engine::GetSoundManager().StopBGM();
    ClearGSComponents();
    services = MatchServices{};
}
