#include "game/GameOver.h"

#include "engine/Engine.h"
#include "game/Background.h"
#include "game/GameMode.h"
#include "game/GameStates.h"
#include "objects/Camera.h"
#include "objects/CameraView.h"

void GameOver::Load()
{
    const Orvane::ivec2 size = Orvane::Engine::GetWindow().GetSize();
    auto* camera = new Camera(Orvane::Rect{});
    camera->SetExtent(Orvane::Rect{});
    AddGSComponent(camera);
    auto* view = new CameraView();
    AddGSComponent(view);
    view->SetFramebufferSize({static_cast<float>(size.x), static_cast<float>(size.y)});
    view->SetZoom(1.0f);
    AddGSComponent(new Background(gameWon ? "Assets/Image/Background/gamewin.png"
                                          : "Assets/Image/Background/GameLose.png"));
}

void GameOver::Update(float)
{
    Orvane::Input& input = Orvane::Engine::GetInput();
    Orvane::GameStateManager& states = Orvane::Engine::GetGameStateManager();
    const bool byKey = input.IsKeyReleased(restartKey);
    const bool byPad = input.IsKeyReleased(padRestartKey);
    if (byKey || byPad)
        states.SetNextGameState(GameStates::play);
    if (input.IsKeyReleased(muteKey))
    {
        Orvane::SoundManager& sound = Orvane::Engine::GetSoundManager();
        sound.SetMuted(!sound.IsMuted());
    }
    // Asked last, so a quit released together with a restart wins.
    if (input.IsKeyReleased(quitKey))
        states.Shutdown();
}

void GameOver::Unload()
{
    ClearGSComponents();
}

void GameOver::Draw()
{
    // The win picture is a quarter of the window's size, the loss picture its full size.
    GetComponent<Background>()->Draw(gameWon ? winScale : loseScale);
}
