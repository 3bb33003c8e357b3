#include "game/GameOver.h"

#include "engine/Engine.h"
#include "game/Background.h"
#include "game/EndFigures.h"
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
    AddGSComponent(new EndFigures(lastRun, KeepRecords()));
}

RecordsAfterRun GameOver::KeepRecords()
{
    Orvane::Logger& log = Orvane::Engine::GetLogger();
    const RecordsFile file(Orvane::Engine::Instance().KeepsRecords() ? RecordsFile::DefaultPath() : "");
    const RecordsFile::ReadResult read = file.Read();
    if (!read.problem.empty())
        log.LogError(read.problem);
    const RecordsAfterRun after = Compare(read.records, lastRun);
    // A file that could not be read may hold records this one would lose.
    if (file.GetPath().empty() || !read.writable || (!after.newBestTime && !after.newMostSlimes))
        return after;
    if (const std::string fault = file.Write(after.records); !fault.empty())
        log.LogError("Records not saved: " + fault);
    return after;
}

void GameOver::Update(float)
{
    Orvane::Input& input = Orvane::Engine::GetInput();
    Orvane::GameStateManager& states = Orvane::Engine::GetGameStateManager();
    const bool byKey = input.IsKeyReleased(restartKey);
    const bool byPad = input.IsKeyReleased(padRestartKey);
    if (byKey || byPad)
        states.SetNextGameState(GameStates::play);
    // The match that just ended, played back in place of a new one.
    else if (input.IsKeyReleased(watchKey) && Orvane::Engine::Instance().WatchLastMatch())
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
    GetComponent<Background>()->Draw(WorldToNDC(), gameWon ? winScale : loseScale);
    GetComponent<EndFigures>()->Draw();
    Orvane::Engine::GetSpriteBatch().Flush();
}
