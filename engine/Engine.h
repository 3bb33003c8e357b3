#pragma once

#include "audio/SoundManager.h"
#include "engine/Clock.h"
#include "engine/GameState.h"
#include "engine/GameStateManager.h"
#include "engine/Gamepads.h"
#include "engine/Input.h"
#include "engine/Keyboard.h"
#include "engine/Logger.h"
#include "engine/MatchTape.h"
#include "engine/SettingsFile.h"
#include "engine/Window.h"
#include "rendering/ShaderManager.h"
#include "rendering/TextureManager.h"
#include "rendering/UnitQuads.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace Orvane
{

// The one object that owns every engine-wide service, created on first use and destroyed
// at process exit (the logger last, so "Engine Shutdown" is the log's final line).
// Everything reaches the services through the static accessors below.
class Engine
{
public:
    static Engine& Instance();
    static Logger& GetLogger() { return Instance().logger; }
    // Valid between Start and Shutdown.
    static Window& GetWindow() { return *Instance().window; }
    static Input& GetInput() { return *Instance().input; }
    static GameStateManager& GetGameStateManager() { return Instance().gameStateManager; }
    static TextureManager& GetTextureManager() { return Instance().textureManager; }
    static ShaderManager& GetShaderManager() { return Instance().shaderManager; }
    // The batch every sprite, HUD piece and background draws through; made with the shaders.
    static SpriteBatch& GetSpriteBatch() { return Instance().shaderManager.GetSpriteBatch(); }
    static SoundManager& GetSoundManager() { return Instance().soundManager; }
    static Gamepads& GetGamepads() { return Instance().gamepads; }
    // The quads every drawable shares; made by Start.
    static UnitQuads& GetUnitQuads() { return Instance().unitQuads; }

    // Creates and starts every service and adds the game's two states.
    void Start(std::string title);
    // One pass of the frame loop at `now` on the engine's clock: polls every pending event
    // and runs a frame when more than 1/144 s has passed since the last frame, with that
    // time as its dt. The game's loop passes Clock::now(); a test passes the times it needs.
    // While the running state is still (GameState::IsStill: a paused match), it first waits
    // for an event, and runs a frame only for events, so a paused or minimised game draws
    // nothing and costs nothing; a frame after such a wait counts at least the time it took.
    void Update(Clock::time_point now);
    // Update's first step: makes sure GLEW's function pointers belong to the GL context
    // current now, initialising GLEW again when that context is not the one it was last
    // initialised for (or there is none, which fails). Throws when GLEW fails.
    void EnsureGLFunctions();

    // The first half of Start: SDL, the window with its context and GUI layer, the input.
    // Tests that need a GL context without the game call this alone.
    void OpenWindow(std::string title);
    // Feeds one SDL event to the GUI layer and the key sets: the keys in W A S D's places by
    // their place on the keyboard, every other key by its label; a game pad's controls through the pads. F11
    // and Alt+Enter switch between the window and fullscreen. A quit event, which SDL makes of SIGINT and
    // SIGTERM, and the window's close request ask for the end of the game; a new window size refits the
    // picture's viewport. While the engine follows the focus, a window that loses it or is minimised lets go
    // of every key and pad control (releases the player did not make) and leaves a focus loss for the game
    // to take.
    void HandleEvent(const SDL_Event& event);
    // Feeds every pending SDL event to HandleEvent. Update calls it; programs that drive
    // frames themselves call it before RunFrame. The first call starts the game pads, whose
    // pads already plugged in then arrive among the events.
    void PollEvents();
    // Runs one frame with the given frame time, in seconds: the letterbox, the game's step
    // (StepState), the GUI frame, the swap and the frame-rate report, which counts `now`.
    // Update calls it; tests drive frames with it directly.
    void RunFrame(float dt, Clock::time_point now);
    // RunFrame without the picture: the same game step, with the state's drawing left out.
    // Nothing is drawn, swapped or reported. The match plays exactly as in drawn frames,
    // which is what batch runs of the scripted player rely on.
    void StepFrame(float dt);
    // The entry function's last duty: logs "Engine Shutdown", then the window and input
    // objects go; SDL's window and context are left to process exit.
    void Shutdown();

    std::uint32_t GetSeed() const { return seed; }

    // The settings the player left at the end of an earlier run, read by Start (the defaults
    // when there are none); the volumes are already applied. The entry function decides
    // from them whether the window starts fullscreen.
    const Settings& GetRememberedSettings() const { return rememberedSettings; }
    // Writes the settings file when the volumes, the mute or the fullscreen state changed:
    // only the settings this game changed, over what the file holds then, so two games
    // running at once keep each other's changes. Update calls it after each frame and
    // Shutdown once more, so a change made in the last frame is kept too. A write that
    // failed is tried again at the next change and at the end. A fullscreen state is kept
    // only once it changed during the run: starting with --fullscreen or --windowed changes
    // nothing.
    void KeepSettings();
    // Whether the window's focus matters: on, losing it lets go of every held control and
    // pauses a match. The game's main turns it on. Off (the default), programs that drive
    // the engine themselves beside others in one display (the tests, the scripted player,
    // the soak) are not paused when another program's window takes the focus.
    void FollowFocus(bool follow) { followsFocus = follow; }
    // Whether the first match waits under a card of the controls for the player's first key.
    // The game's main turns it on; off (the default), the tests, the scripted player and the
    // soak begin their first match at once.
    void ShowStartCard(bool show) { startCard = show; }
    // True once, for the first match to ask, when the card is on; answering consumes it, so
    // every later match begins at once. A match played back shows the card if its recording
    // did, and its recorded first key takes it away in the same frame.
    bool TakeStartCard()
    {
        const bool show = startCard;
        startCard = false;
        return tape.UnderStartCard(show);
    }
    // Whether finished runs are compared with the player's records and the records they beat
    // are kept. The game's main turns it on; off, the tests, the scripted player and the
    // soak keep nothing of their runs.
    void KeepRecords(bool keep) { keepsRecords = keep; }
    bool KeepsRecords() const { return keepsRecords; }
    // True once after the window lost the focus or was minimised, until it has the focus
    // again; answering true consumes it. The play state pauses on it.
    bool TakeFocusLoss();

    // Every match from now on is recorded and kept in folder (ReplayFolder); the game's main
    // turns it on. Programs that drive the engine themselves record nothing unless asked.
    void RecordMatches(const std::string& folder) { tape.RecordInto(folder); }
    // Before Start: the run takes the record's seed, and the first match that loads is the
    // record played back; name is the file's, for messages. While it plays, the keys and pads
    // do not reach the match: Space pauses the replay and Escape ends the game.
    void ReplayMatch(MatchRecord record, std::string name)
    {
        tape.Replay(std::move(record), std::move(name));
    }
    // The match that ended last is played back at the next load; false when none was kept.
    bool WatchLastMatch() { return tape.ReplayLast(); }
    bool IsReplaying() const { return tape.IsPlaying(); }
    // The play state's load begins a match, before it draws from the shared generator;
    // foldStateHash folds the match's running state hash and returns it, after every step
    // until EndMatch. Its unload ends the match, with its outcome.
    void BeginMatch(std::function<std::uint64_t()> foldStateHash);
    void EndMatch(MatchEnd end, float timePlayed, float health);

    // The longest step, in seconds, a frame hands to the game state, however long the
    // frame took: what a fixed-timestep loop clamps a stall to.
    static constexpr float maxStep = 0.25f;

private:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Reads the settings file and gives the sound manager its volumes and mute.
    void LoadSettings();
    // Writes what changed since savedSettings; logs the first failure of the run.
    void SaveSettings();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    // What a window event asks of the window itself, in play or in a replay.
    void FollowWindow(const SDL_WindowEvent& event);
    bool IsStateStill();
    // Blocks until an event is pending, or stillWaitMilliseconds have passed.
    void WaitForEvent();
    static constexpr int stillWaitMilliseconds = 1000;
    // Ends the game as releasing Escape does, once a state runs or unloads.
    void ActOnQuitRequest();
    // The game's part of every frame, drawn or not: the quit request, one step of the state
    // manager with dt capped at maxStep, and the end of the input frame. Returns whether
    // the step began with a running state (which then was updated).
    bool StepState(float dt, GameStateManager::Picture picture);
    // While a replay plays: the live keys and pads go to `unheard`, Space pauses the replay
    // and Escape (or a quit, or the window's close request) ends the game.
    void HandleReplayEvent(const SDL_Event& event);
    // The viewer ends the replay, and the game with it.
    void EndReplay();
    // The running state's picture again, unchanged: a paused replay.
    void Redraw();

    Clock::time_point lastTick;
    Clock::time_point fpsCalcTime;
    std::chrono::system_clock::time_point startWallTime; // read with lastTick; the seed's source
    int frameCount = 0;
    void* glFunctionsContext = nullptr; // the GL context GLEW was last initialised for
    Window* window = nullptr;
    Input* input = nullptr;
    Logger logger;
    Gamepads gamepads{logger};
    Keyboard keyboard;
    Input unheard; // what the live keys and pads hold while a replay plays
    MatchTape tape{logger};
    float replayOwed = 0.0f; // seconds a replay has waited and not yet played
    GameStateManager gameStateManager;
    TextureManager textureManager;
    ShaderManager shaderManager;
    UnitQuads unitQuads;
    SoundManager soundManager;
    std::uint32_t seed = 0;
    SettingsFile settingsFile{SettingsFile::DefaultPath()};
    Settings rememberedSettings;        // what the settings file is to hold for this game
    Settings savedSettings;             // what this game last read from or wrote to it
    std::optional<bool> seenFullscreen; // the window's fullscreen state when last looked at
    bool settingsUnsaved = false;       // the last write failed
    bool settingsUnwritable = false;    // a write failed, which the log has said once
    bool quitRequested = false; // a termination signal or a close request arrived; kept until the game ends
    bool followsFocus = false;
    bool startCard = false;
    bool keepsRecords = false;
    bool eventsSinceFrame = false;  // polled since the last frame ran: a still state's picture is due
    bool stillPictureShown = false; // the last frame drew a state that was still as it began
    bool focusLost = false;         // lost and not yet regained nor taken by the game
};

// The current game state's first component of type T; null when there is none or no
// state is loaded. Valid until that state unloads.
template <typename T> T* GetGSComponent()
{
    GameState* state = Engine::GetGameStateManager().GetGameState();
    return state != nullptr ? state->GetComponent<T>() : nullptr;
}

// The shared random generator: one per thread, seeded once by the engine's start.
std::mt19937_64& RandomGenerator();
// A uniformly drawn v with 1 <= v < limit.
int RandomInt(int limit);
// A uniformly drawn float in [low, high).
float RandomFloat(float low, float high);
// A point at a random angle around centre, at a distance drawn from [inner, outer); the
// angle is drawn first, then the distance.
vec2 RandomPointOnRing(vec2 centre, float inner, float outer);

// Adds the game's states to the manager, the one it starts with first. Defined by the game,
// which names the indices (game/GameStates.h).
void AddGameStates(GameStateManager& manager);

} // namespace Orvane
