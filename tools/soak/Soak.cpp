// velm_soak: plays match after match of the real game with random keys and records the
// resident memory after each one, to find crashes, sanitizer reports, leaks and slow growth
// that a single short test never shows.
//
//   velm_soak --data ROOT --run-dir DIR [--matches N] [--dt SECONDS] [--seed S]
//             [--max-slope KB] [--first-fitted M] [--survivor-every K] [--record FOLDER]
//
// The game runs in DIR (its Trace.log and rss.csv land there), reading the data folders of
// ROOT through links. A match is one load of the play state, from its load to its unload;
// it ends by itself (time up, the Tovrin dead) or by a random press of P, and the end screen
// is left with P as well. Escape is never pressed until all matches are played.
// Random keys rarely live long, so every K-th match (default 5; 0: none) is a survivor's:
// its Tovrin is healed every frame and P is not pressed, and the match runs its full
// minute, through the last and busiest waves, to the win picture.
// --record keeps every match as the game keeps the player's, in FOLDER (the last ten and the
// best; velm-tovrin --replay plays one back). A survivor's match is healed behind the keys'
// back, so its replay stops where it parts from the record.
// The program prints the slope of resident memory over matches M..N (least squares, KB per
// match) and fails when it is above --max-slope.

#include "engine/Engine.h"
#include "engine/GameState.h"
#include "game/GameMode.h"
#include "game/Tovrin.h"
#include "tools/KeyEvents.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Orvane::Engine;
using Status = Orvane::GameStateManager::Status;

struct Options
{
    fs::path data;
    fs::path runDir;
    int matches = 100;
    float dt = 0.05f;
    std::uint32_t seed = 0;
    bool seedGiven = false;
    double maxSlope = -1.0; // KB per match; negative: report only
    int firstFitted = 10;
    int survivorEvery = 5;
    fs::path record; // empty: none
};

[[noreturn]] void Usage(const std::string& complaint)
{
    std::cerr << "velm_soak: " << complaint << "\n"
              << "usage: velm_soak --data ROOT --run-dir DIR [--matches N] [--dt SECONDS] [--seed S]"
                 " [--max-slope KB] [--first-fitted M] [--survivor-every K] [--record FOLDER]\n";
    std::exit(2);
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            Usage("no value after " + name);
        const std::string value = argv[++i];
        try
        {
            if (name == "--data")
                options.data = fs::absolute(value);
            else if (name == "--run-dir")
                options.runDir = fs::absolute(value);
            else if (name == "--matches")
                options.matches = std::stoi(value);
            else if (name == "--dt")
                options.dt = std::stof(value);
            else if (name == "--seed")
            {
                options.seed = static_cast<std::uint32_t>(std::stoul(value));
                options.seedGiven = true;
            }
            else if (name == "--max-slope")
                options.maxSlope = std::stod(value);
            else if (name == "--first-fitted")
                options.firstFitted = std::stoi(value);
            else if (name == "--survivor-every")
                options.survivorEvery = std::stoi(value);
            else if (name == "--record")
                options.record = fs::absolute(value);
            else
                Usage("unknown option " + name);
        }
        catch (const std::logic_error&)
        {
            Usage("bad value for " + name + ": " + value);
        }
    }
    if (options.data.empty() || options.runDir.empty())
        Usage("--data and --run-dir are needed");
    if (options.matches < 1 || !(options.dt > 0.0f) || options.survivorEvery < 0)
        Usage("--matches must be at least 1, --dt above 0 and --survivor-every not below 0");
    return options;
}

// The game finds its data by relative paths, so the run folder must look like the root.
void PrepareRunDir(const Options& options)
{
    fs::create_directories(options.runDir);
    for (const char* name : {"Assets", "assets"})
    {
        const fs::path link = options.runDir / name;
        if (!fs::exists(fs::symlink_status(link)))
            fs::create_directory_symlink(options.data / name, link);
    }
    fs::current_path(options.runDir);
}

long ResidentKB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Least-squares slope of y over x.
double Slope(const std::vector<double>& x, const std::vector<double>& y)
{
    const double n = static_cast<double>(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double d = n * sxx - sx * sx;
    return d == 0.0 ? 0.0 : (n * sxy - sx * sy) / d;
}

// The player's hands: holds and lets go of play keys at random, and taps P (and Tilde)
// now and then. Keys go through SDL's queue, so they reach the game as a keyboard's would.
class RandomPlayer
{
public:
    explicit RandomPlayer(std::uint32_t seed) : random(seed) {}

    void Play()
    {
        for (std::size_t i = 0; i < std::size(playKeys); ++i)
            if (Chance(0.06))
            {
                held[i] = !held[i];
                VelmTools::PushKey(playKeys[i], held[i]);
            }
        if (Chance(0.004))
            Tap(SDLK_BACKQUOTE);
    }

    void Tap(SDL_Keycode code)
    {
        VelmTools::PushKey(code, true);
        VelmTools::PushKey(code, false);
    }

    void LetGoOfAll()
    {
        for (std::size_t i = 0; i < std::size(playKeys); ++i)
            if (held[i])
                VelmTools::PushKey(playKeys[i], held[i] = false);
    }

    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

private:
    static constexpr SDL_Keycode playKeys[] = {SDLK_w,  SDLK_a,    SDLK_s,     SDLK_d,   SDLK_LSHIFT,
                                               SDLK_UP, SDLK_LEFT, SDLK_RIGHT, SDLK_DOWN};
    bool held[std::size(playKeys)] = {};
    std::mt19937 random;
};

// Tops the running match's Tovrin up to its full health.
void Heal(Orvane::GameState* state)
{
    if (auto* match = dynamic_cast<GameMode*>(state); match != nullptr && match->GetPlayer() != nullptr)
        match->GetPlayer()->health = match->GetPlayer()->maxHealth;
}

int Soak(const Options& options)
{
    Engine& engine = Engine::Instance();
    if (!options.record.empty())
        engine.RecordMatches(options.record.string());
    engine.Start("Velm Tovrin soak");
    const std::uint32_t seed = options.seedGiven ? options.seed : engine.GetSeed();
    // One seed makes the game and the hands repeat a run that found something.
    Orvane::RandomGenerator().seed(seed);
    RandomPlayer player(seed);
    std::cout << "velm_soak: seed " << seed << ", " << options.matches << " matches, dt " << options.dt
              << " s, in " << options.runDir.string() << std::endl;

    std::ofstream csv(options.runDir / "rss.csv");
    // ended_by: "end" when time ran out or the Tovrin died, "P" for a restart by key;
    // survivor: 1 for a match whose Tovrin was kept alive.
    csv << "match,frames,ended_by,survivor,rss_kb\n";
    std::vector<double> fittedMatch, fittedRss;

    Orvane::GameStateManager& states = Engine::GetGameStateManager();
    int played = 0;
    int frames = 0;
    int pressPAt = 0; // frame of the match (or end screen) at which P is pressed; 0: never
    bool pressedP = false;
    bool survivor = false;
    bool lastSurvivor = false;
    std::string loaded;
    int gameModeLoads = 0;
    std::string lastEnd;
    int lastFrames = 0;
    long firstRss = -1;
    const auto started = std::chrono::steady_clock::now();

    while (!states.HasGameEnded())
    {
        const Status before = states.GetStatus();
        const std::string previous = loaded;

        if (played < options.matches && before == Status::Running)
        {
            if (loaded == "GameMode")
            {
                player.Play();
                if (survivor)
                    Heal(states.GetGameState());
            }
            if (pressPAt > 0 && frames == pressPAt)
            {
                player.Tap(SDLK_p);
                pressedP = true;
            }
        }
        engine.PollEvents();
        engine.RunFrame(options.dt, Orvane::Clock::now());
        ++frames;

        if (before == Status::Loading && states.GetStatus() == Status::Running)
        {
            loaded = states.GetGameState()->GetName();
            if (previous == "GameMode")
            {
                lastEnd = pressedP ? "P" : "end";
                lastFrames = frames;
                lastSurvivor = survivor;
            }
            // Memory is read with the same state freshly loaded each time, the play
            // state, so the end screen's pictures do not count in some readings only:
            // match k is measured as match k + 1 begins.
            if (loaded == "GameMode" && ++gameModeLoads > 1)
            {
                ++played;
                const long rss = ResidentKB();
                if (firstRss < 0)
                    firstRss = rss;
                csv << played << "," << lastFrames << "," << lastEnd << "," << lastSurvivor << "," << rss
                    << std::endl;
                if (played >= options.firstFitted)
                {
                    fittedMatch.push_back(played);
                    fittedRss.push_back(static_cast<double>(rss));
                }
                if (played == options.matches || played % 10 == 0)
                    std::cout << "velm_soak: match " << played << " ended (" << lastEnd << ") after "
                              << lastFrames << " frames, VmRSS " << rss << " KB" << std::endl;
            }
            frames = 0;
            pressedP = false;
            // Half the other matches end by P within their first ten seconds, the rest by
            // themselves; the end screen is left by P after a short look.
            if (loaded == "GameMode")
            {
                const int match = played + 1;
                survivor = options.survivorEvery > 0 && match % options.survivorEvery == 0;
                pressPAt = !survivor && player.Chance(0.5)
                               ? player.Between(20, static_cast<int>(10.0f / options.dt))
                               : 0;
            }
            else
                pressPAt = player.Between(2, 40);
            player.LetGoOfAll();
        }

        if (played >= options.matches && before == Status::Running && states.GetStatus() == Status::Running)
        {
            player.LetGoOfAll();
            player.Tap(SDLK_ESCAPE);
        }
    }
    engine.Shutdown();

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double slope = fittedMatch.size() >= 2 ? Slope(fittedMatch, fittedRss) : 0.0;
    std::cout << "velm_soak: " << played << " matches in " << static_cast<int>(seconds)
              << " s; VmRSS after match 1 " << firstRss << " KB, after match " << played << " "
              << ResidentKB() << " KB; slope over matches " << options.firstFitted << ".." << played << ": "
              << slope << " KB/match (" << fittedMatch.size() << " points)" << std::endl;
    if (played != options.matches)
    {
        std::cout << "velm_soak: FAIL, played " << played << " of " << options.matches << " matches\n";
        return 1;
    }
    if (options.maxSlope >= 0.0 && slope > options.maxSlope)
    {
        std::cout << "velm_soak: FAIL, memory grows by " << slope << " KB per match (limit "
                  << options.maxSlope << ")\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    try
    {
        PrepareRunDir(options);
        return Soak(options);
    }
    catch (const std::exception& e)
    {
        std::cerr << "Exception Thrown : " << e.what() << "\n";
        return 255;
    }
}
