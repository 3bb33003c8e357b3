#include "engine/Engine.h"

#include <GL/glew.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Orvane
{

Engine& Engine::Instance()
{
    static Engine engine;
    return engine;
}

Engine::Engine()
    // lastTick is declared before the logger, so both share the one clock read and the
    // log's stamps count from the engine's construction.
    : lastTick(Clock::now()), fpsCalcTime(), startWallTime(std::chrono::system_clock::now()),
      logger("Trace.log", Logger::Severity::Event, lastTick)
{
}

Engine::~Engine() = default;

static_assert(Engine::maxStep == RecordFormat::maxFrameTime, "a record holds the steps the engine takes");

namespace
{
// As packaging/velm-tovrin.desktop.in names it.
constexpr const char* windowClass = "velm-tovrin";

// F11, or Alt with either Enter key.
bool IsFullscreenToggle(const SDL_Keysym& key)
{
    return key.sym == SDLK_F11 ||
           ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0);
}
} // namespace

void Engine::OpenWindow(std::string title)
{
    // The window's close request is taken as a window event (HandleWindowEvent), not left
    // to SDL to turn into a quit event of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The window's class, which a dock matches with the launcher's StartupWMClass, whatever
    // the binary is called; SDL's video start reads it from the environment. A class the
    // player set stays.
    setenv("SDL_VIDEO_X11_WMCLASS", windowClass, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass, 0);
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        std::printf("SDL could not initialize! SDL_Error: %s\n", SDL_GetError());
    window = new Window();
    input = new Input();
    logger.LogEvent("Engine Init");
    window->Start(std::move(title));
}

void Engine::Start(std::string title)
{
    OpenWindow(std::move(title));
    fpsCalcTime = lastTick;
    // A replay plays with its own run's seed, so its log says what the recorded one said.
    const MatchRecord* replay = tape.PendingReplay();
    seed = replay != nullptr ? replay->seed : static_cast<std::uint32_t>(WallTicks(startWallTime));
    logger.LogEvent("Seed = " + std::to_string(seed));
    RandomGenerator().seed(seed);
    AddGameStates(gameStateManager);
    LoadSettings();
    shaderManager.LoadDefaultShaders();
    unitQuads.Make();
    soundManager.LoadSounds();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void Engine::HandleEvent(const SDL_Event& event)
{
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (tape.IsPlaying())
    {
        HandleReplayEvent(event);
        return;
    }
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
    {
        // When the focus goes, SDL lets go of the keys it had down before it reports the
        // loss; by the time those releases are polled, the window has lost the focus.
        const bool byPlayer =
            !followsFocus || (SDL_GetWindowFlags(window->GetSDLWindow()) & SDL_WINDOW_INPUT_FOCUS) != 0;
        keyboard.HandleKey(event.key, *input, byPlayer);
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && IsFullscreenToggle(event.key.keysym))
            window->SetFullscreen(!window->IsFullscreen());
    }
    else if (event.type == SDL_QUIT)
        quitRequested = true;
    else if (event.type == SDL_WINDOWEVENT)
        HandleWindowEvent(event.window);
    else
    {
        gamepads.HandleEvent(event, *input);
        // The pad played with is gone: the match pauses as for a lost focus, which the tape
        // of a recorded match keeps.
        if (gamepads.TakePlayingPadLoss())
            focusLost = true;
    }
}

void Engine::HandleReplayEvent(const SDL_Event& event)
{
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
    {
        keyboard.HandleKey(event.key, unheard, true);
        unheard.EndFrame();
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && IsFullscreenToggle(event.key.keysym))
            window->SetFullscreen(!window->IsFullscreen());
        if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_SPACE)
            tape.TogglePause();
        if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_ESCAPE)
            EndReplay();
    }
    else if (event.type == SDL_QUIT)
        EndReplay();
    else if (event.type == SDL_WINDOWEVENT)
    {
        FollowWindow(event.window);
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            EndReplay();
    }
    else
    {
        gamepads.HandleEvent(event, unheard);
        unheard.EndFrame();
    }
}

void Engine::EndReplay()
{
    // The quit is acted on in the next step, which a paused replay would never take.
    tape.StopByViewer();
    if (tape.IsPaused())
        tape.TogglePause();
    quitRequested = true;
}

void Engine::Redraw()
{
    GameState* state = gameStateManager.GetGameState();
    if (state == nullptr || gameStateManager.GetStatus() != GameStateManager::Status::Running)
        return;
    window->BeginPicture();
    state->Draw();
    window->EndPicture();
    SDL_GL_SwapWindow(window->GetSDLWindow());
}

void Engine::BeginMatch(std::function<std::uint64_t()> foldStateHash)
{
    tape.Begin(*input, soundManager, seed, std::move(foldStateHash));
}

void Engine::EndMatch(MatchEnd end, float timePlayed, float health)
{
    tape.End(end, timePlayed, health, *input, soundManager);
}

void Engine::FollowWindow(const SDL_WindowEvent& event)
{
    switch (event.event)
    {
    // A window manager that comes or goes moves the window, sizes it and takes or gives the
    // focus.
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        window->FollowWindowManager();
        break;
    // Sent for every new size, whether the player, the window manager or the program made
    // it; the picture's viewport follows from the next frame on.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        window->FollowWindowManager();
        window->FollowDrawableSize();
        break;
    default:
        break;
    }
}

void Engine::HandleWindowEvent(const SDL_WindowEvent& event)
{
    FollowWindow(event);
    switch (event.event)
    {
    // The close button, Alt+F4, a logout: a desktop takes a window that ignores its close
    // request for hung, so it ends the game as a termination signal does.
    case SDL_WINDOWEVENT_CLOSE:
        quitRequested = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        if (!followsFocus)
            break;
        // No release of what is held now will reach the game, keyboard or pad.
        keyboard.LetGo(*input);
        gamepads.LetGo(*input);
        // A window out of sight always pauses; one merely behind another only when the
        // player wants it to.
        if (event.event != SDL_WINDOWEVENT_FOCUS_LOST || rememberedSettings.pauseOnFocusLoss)
            focusLost = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focusLost = false;
        break;
    default:
        break;
    }
}

bool Engine::TakeFocusLoss()
{
    const bool lost = focusLost;
    focusLost = false;
    return lost;
}

void Engine::ActOnQuitRequest()
{
    // The manager's starting and loading steps pick the state to load themselves, so a
    // shutdown asked for then would be lost or would load no state at all: the request
    // waits for a state that runs or unloads. It stays set, because a win or a loss in the
    // same update would otherwise replace it with the end screen.
    const GameStateManager::Status status = gameStateManager.GetStatus();
    if (quitRequested &&
        (status == GameStateManager::Status::Running || status == GameStateManager::Status::Unloading))
        gameStateManager.Shutdown();
}

void Engine::EnsureGLFunctions()
{
    // A full initialisation looks up every GL entry point again, which took 4.6 ms on the
    // software renderer: paid at each call of the loop, it cost a tenth of a frame at peak
    // load and most of the wait between frames. The pointers stay valid as long as the
    // context does.
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (context != nullptr && context == glFunctionsContext)
        return;
    if (GLenum result = glewInit(); result != GLEW_OK)
        throw std::runtime_error("Unable to initialize GLEW - error: ");
    glFunctionsContext = context;
}

void Engine::Update(Clock::time_point now)
{
    EnsureGLFunctions();
    // A still state's picture is drawn once as it becomes still, then again for each event.
    // A replay moves by its tape, not by events: it never waits.
    const bool waits = !tape.IsPlaying() && IsStateStill() && stillPictureShown && !eventsSinceFrame;
    if (waits)
    {
        WaitForEvent();
        // The wait took time the caller could not know of.
        now = std::max(now, Clock::now());
    }

    const float dt = SecondsBetween(lastTick, now);

    PollEvents();

    if (static_cast<double>(dt) <= 1.0 / 144.0 || (waits && !eventsSinceFrame))
        return;
    if (tape.IsPlaying())
    {
        // A replay plays at the pace it was recorded at: a frame waits until as much time has
        // passed as the recorded frame took. What a frame waited past its time counts for the
        // next, up to one step cap, so a slower machine plays as fast as it can.
        lastTick = now;
        replayOwed = std::min(replayOwed + dt, maxStep);
        if (tape.IsPaused())
        {
            replayOwed = 0.0f;
            Redraw();
            return;
        }
        if (replayOwed < tape.NextFrameTime())
            return;
        replayOwed -= tape.NextFrameTime();
    }
    const bool still = IsStateStill();
    RunFrame(dt, now);
    stillPictureShown = still;
    eventsSinceFrame = false;
    // The volumes a replay plays with are the recording's, not the player's to keep.
    if (!tape.IsPlaying())
        KeepSettings();
}

bool Engine::IsStateStill()
{
    const GameState* state = gameStateManager.GetGameState();
    return gameStateManager.GetStatus() == GameStateManager::Status::Running && state != nullptr &&
           state->IsStill();
}

void Engine::WaitForEvent()
{
    // Left in the queue for PollEvents. The limit only bounds the wait: a frame runs for an
    // event, never for the time.
    SDL_WaitEventTimeout(nullptr, stillWaitMilliseconds);
}

void Engine::LoadSettings()
{
    const SettingsFile::ReadResult read = settingsFile.Read();
    if (!read.problem.empty())
        logger.LogError(read.problem);
    rememberedSettings = read.settings;
    soundManager.SetMusicVolume(rememberedSettings.musicVolume);
    soundManager.SetEffectsVolume(rememberedSettings.effectsVolume);
    soundManager.SetMuted(rememberedSettings.muted);
    // A hand-written 55 % plays as the sound manager's nearest step: that is no change of
    // the player's, and no reason to write the file.
    rememberedSettings.musicVolume = soundManager.GetMusicVolume();
    rememberedSettings.effectsVolume = soundManager.GetEffectsVolume();
    savedSettings = rememberedSettings;
    settingsFile.RemoveLeftovers();
}

void Engine::KeepSettings()
{
    Settings now = rememberedSettings;
    now.musicVolume = soundManager.GetMusicVolume();
    now.effectsVolume = soundManager.GetEffectsVolume();
    now.muted = soundManager.IsMuted();
    if (window != nullptr)
    {
        const bool fullscreen = window->IsFullscreen();
        if (seenFullscreen && *seenFullscreen != fullscreen)
            now.fullscreen = fullscreen;
        seenFullscreen = fullscreen;
    }
    if (now == rememberedSettings)
        return;
    rememberedSettings = now;
    SaveSettings();
}

void Engine::SaveSettings()
{
    // Only what this game changed since it last read or wrote the file: another game may
    // have changed the rest meanwhile.
    const std::string fault = settingsFile.WriteChanges(savedSettings, rememberedSettings);
    settingsUnsaved = !fault.empty();
    if (!settingsUnsaved)
    {
        savedSettings = rememberedSettings;
        return;
    }
    if (!settingsUnwritable)
    {
        settingsUnwritable = true;
        logger.LogError("Settings not saved, the game plays on without them: " + fault);
    }
}

void Engine::PollEvents()
{
    gamepads.Start();
    SDL_Event event{};
    while (SDL_PollEvent(&event) != 0)
    {
        HandleEvent(event);
        event = SDL_Event{};
        eventsSinceFrame = true;
    }
}

void Engine::RunFrame(float dt, Clock::time_point now)
{
    lastTick = now;
    window->BeginPicture();
    const bool stateDrawn = StepState(dt, GameStateManager::Picture::Drawn);
    // Whatever the state left in the batch goes out inside the picture's viewport, before
    // the bands and the GUI draw through GL over it.
    if (shaderManager.Count() > 0)
        shaderManager.GetSpriteBatch().Flush();
    window->EndPicture();

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // The GUI is drawn over the state's picture, after its Draw and before the swap.
    if (GameState* state = gameStateManager.GetGameState(); stateDrawn && state != nullptr)
        state->DrawImGui();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    SDL_GL_SwapWindow(window->GetSDLWindow());

    // The rate counts real time, stalls included: only the state's step is capped.
    if (++frameCount > 720)
    {
        const double seconds =
            static_cast<double>(std::chrono::duration_cast<Ticks>(now - fpsCalcTime).count()) / 10000000.0;
        char text[64];
        std::snprintf(text, sizeof(text), "%f", frameCount / seconds);
        logger.LogEvent(std::string("FPS:\t") + text);
        frameCount = 0;
        fpsCalcTime = now;
    }
}

void Engine::StepFrame(float dt)
{
    StepState(dt, GameStateManager::Picture::Skipped);
}

bool Engine::StepState(float dt, GameStateManager::Picture picture)
{
    logger.LogVerbose("Engine Update");
    // What the step sees of time and input is what a recorded match keeps, and what a replay
    // gives back in place of the player's.
    const float step = tape.Step(std::min(dt, maxStep), *input, focusLost, quitRequested);
    ActOnQuitRequest();
    // Only a step that began Running updates (and draws) the state; loading and unloading
    // steps show no state, so they get no GUI from it either.
    const bool running = gameStateManager.GetStatus() == GameStateManager::Status::Running;
    // A stopped process (a debugger, a suspended machine, Ctrl+Z) or a slow load comes back
    // to one frame as long as the stall. The game sees at most maxStep of it: the match
    // clock does not jump, and no motion is taken in one giant stride.
    gameStateManager.Update(step, picture);
    tape.AfterStep();
    // A release nobody asked for in this frame must not fire in a later one.
    input->EndFrame();
    return running;
}

void Engine::Shutdown()
{
    KeepSettings();
    // A write that failed (a full disk) is tried once more: the disk may have room by now.
    if (settingsUnsaved)
        SaveSettings();
    logger.LogEvent("Engine Shutdown");
    delete window;
    window = nullptr;
    delete input;
    input = nullptr;
}

std::mt19937_64& RandomGenerator()
{
    thread_local std::mt19937_64 generator;
    return generator;
}

int RandomInt(int limit)
{
    std::uniform_int_distribution<int> distribution(1, limit - 1);
    return distribution(RandomGenerator());
}

float RandomFloat(float low, float high)
{
    std::uniform_real_distribution<float> distribution(low, high);
    return distribution(RandomGenerator());
}

vec2 RandomPointOnRing(vec2 centre, float inner, float outer)
{
    const float angle = RandomFloat(0.0f, 6.28f);
    const float radius = RandomFloat(inner, outer);
    return centre + vec2(std::cos(angle), std::sin(angle)) * radius;
}

} // namespace Orvane
