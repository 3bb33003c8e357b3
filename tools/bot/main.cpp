// velm_bot: a scripted player. It runs the real game (the engine's frames with their
// state step, drawing and swap) and plays it only by pushing key events into SDL's queue,
// which the engine polls exactly as it polls the keyboard. It reads the live object list
// to see the field, as a player reads the screen.
//
//   velm_bot [--seed N] [--seconds S] [--batch] [--still] [--trace] [--spawn KIND] [--shot FILE]
//            [--record FOLDER]
//
// Runs one match from the given seed at a fixed frame time of 1/60 s and prints one line:
// "seed N win|loss time T health H kills K at X Y hash H", X Y being where the Tovrin stood
// last and H the match's StateHash, folded after every frame the player played.
// Exit status 0 for a win, 1 for a loss, 2 when the run was cut short by --seconds (the
// match still running).
//
// --batch plays the same match without drawing it: every frame's state step, objects,
// spawners and collisions run as in the drawn game, but nothing is drawn or swapped, so a
// match takes a second or two instead of minutes. The result line is the same.
// --still touches no key: the Tovrin stands where it starts and loses in about 10 s, a match
// whose deaths and losing end a won match never shows.
// --trace describes each hit the Tovrin takes on standard error.
// --spawn puts four slimes of the kind numbered KIND (an EnemyType) around the Tovrin, in
// sight, as the match starts: a new kind can be looked at without waiting for its wave.
// --shot writes the window's last picture to FILE (PNG) when --seconds cuts the match.
// --record keeps the match as the game keeps the player's, in FOLDER (a match-*.velmreplay
// that velm-tovrin --replay plays back, and best.velmreplay).
//
//   velm_bot --seed 1 --seconds 1 --spawn 3 --shot strong.png

#include "Bot.h"

#include "engine/Engine.h"
#include "game/Enemy.h"
#include "game/EnemySpawner.h"
#include "game/GameMode.h"
#include "game/StateHash.h"
#include "game/Tovrin.h"
#include "objects/GameObjectManager.h"
#include "tools/KeyEvents.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace
{

using VelmTools::PushKey;

constexpr float frameTime = 1.0f / 60.0f;
bool drawn = true;
bool traceHits = false;
bool still = false;

// One frame as the engine's own loop runs it, with the frame time fixed so a seed replays
// the same match however fast the machine is.
void Frame(Orvane::Engine& engine)
{
    engine.PollEvents();
    if (drawn)
        engine.RunFrame(frameTime, Orvane::Clock::now());
    else
        engine.StepFrame(frameTime);
}

std::string StateName()
{
    Orvane::GameState* state = Orvane::Engine::GetGameStateManager().GetGameState();
    return state != nullptr ? state->GetName() : "";
}

// Four slimes of one kind at the corners of a box around the Tovrin, well inside the view,
// counted by the spawner as its own.
void SpawnInSight(GameMode& mode, EnemyType kind)
{
    Tovrin* player = mode.GetPlayer();
    const EnemyStats& stats = StatsOf(kind);
    auto* objects = Orvane::GetGSComponent<Orvane::GameObjectManager>();
    auto* spawner = Orvane::GetGSComponent<EnemySpawner>();
    for (const Orvane::vec2 offset : {Orvane::vec2{-300, -200}, {300, -200}, {-300, 200}, {300, 200}})
    {
        objects->Add(new Enemy(mode.Services(), player->GetPosition() + offset, player, stats, kind));
        ++spawner->count;
    }
}

// The state's picture, drawn once more into the back buffer (what a swap shows is not
// there to read back) and written as a PNG.
bool WriteShot(Orvane::GameState& state, const char* file)
{
    const Orvane::Window& window = Orvane::Engine::GetWindow();
    window.BeginPicture();
    state.Draw();
    window.EndPicture();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window.GetSDLWindow(), &width, &height);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    // GL's rows run bottom up.
    stbi_flip_vertically_on_write(1);
    return width > 0 && height > 0 && stbi_write_png(file, width, height, 3, rgb.data(), width * 3) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    unsigned long long seed = 1;
    float limit = 1e9f;
    int spawnKind = 0; // none
    const char* shot = nullptr;
    const char* record = nullptr;
    for (int i = 1; i < argc; ++i)
    {
        const bool valued = i + 1 < argc;
        if (std::strcmp(argv[i], "--batch") == 0)
            drawn = false;
        else if (std::strcmp(argv[i], "--still") == 0)
            still = true;
        else if (std::strcmp(argv[i], "--trace") == 0)
            traceHits = true;
        else if (valued && std::strcmp(argv[i], "--seed") == 0)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (valued && std::strcmp(argv[i], "--seconds") == 0)
            limit = std::strtof(argv[++i], nullptr);
        else if (valued && std::strcmp(argv[i], "--spawn") == 0)
            spawnKind = std::atoi(argv[++i]);
        else if (valued && std::strcmp(argv[i], "--shot") == 0)
            shot = argv[++i];
        else if (valued && std::strcmp(argv[i], "--record") == 0)
            record = argv[++i];
        else
        {
            std::fprintf(
                stderr,
                "usage: velm_bot [--seed N] [--seconds S] [--batch] [--still] [--trace] [--spawn KIND] "
                "[--shot FILE] [--record FOLDER]\n");
            return 64;
        }
    }

    try
    {
        Orvane::Engine& engine = Orvane::Engine::Instance();
        if (record != nullptr)
            engine.RecordMatches(record);
        engine.Start("Velm Tovrin bot");
        // The start seeds from the clock; a fixed seed makes a run repeatable.
        Orvane::RandomGenerator().seed(seed);

        Bot bot(PushKey);
        bot.TraceHits(traceHits);
        StateHash hash;
        float played = 0.0f;
        int result = 2;
        while (!Orvane::Engine::GetGameStateManager().HasGameEnded())
        {
            const std::string state = StateName();
            GameMode* playing = nullptr; // the match this frame plays, which the hash folds
            if (state == "GameMode" && played < limit)
            {
                if (auto* mode =
                        dynamic_cast<GameMode*>(Orvane::Engine::GetGameStateManager().GetGameState());
                    mode != nullptr && mode->GetPlayer() != nullptr)
                {
                    if (spawnKind != 0)
                    {
                        SpawnInSight(*mode, static_cast<EnemyType>(spawnKind));
                        spawnKind = 0;
                    }
                    if (still)
                        bot.Watch(*mode->GetPlayer());
                    else
                        bot.Step(*mode->GetPlayer());
                    played += frameTime;
                    playing = mode;
                }
            }
            else if (state == "GameOver" || played >= limit)
            {
                if (result == 2 && state == "GameOver")
                    result = gameWon ? 0 : 1;
                if (shot != nullptr && drawn && state == "GameMode")
                {
                    if (!WriteShot(*Orvane::Engine::GetGameStateManager().GetGameState(), shot))
                        std::fprintf(stderr, "velm_bot: cannot write %s\n", shot);
                    shot = nullptr;
                }
                // Show the end picture for a moment, then quit with Escape.
                bot.ReleaseAll();
                for (int i = 0; drawn && i < 30; ++i)
                    Frame(engine);
                PushKey(SDLK_ESCAPE, true);
                Frame(engine);
                PushKey(SDLK_ESCAPE, false);
            }
            Frame(engine);
            if (playing != nullptr)
                hash.Fold(*playing);
        }
        engine.Shutdown();
        std::printf("seed %llu %s time %.2f health %.0f kills %d at %.3f %.3f hash %016llx\n", seed,
                    result == 0   ? "win"
                    : result == 1 ? "loss"
                                  : "cut",
                    static_cast<double>(played), static_cast<double>(bot.LastHealth()), bot.Kills(),
                    static_cast<double>(bot.LastPosition().x), static_cast<double>(bot.LastPosition().y),
                    static_cast<unsigned long long>(hash.Value()));
        return result;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "velm_bot: %s\n", e.what());
        return 3;
    }
}
