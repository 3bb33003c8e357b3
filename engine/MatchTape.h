#pragma once

#include "engine/Input.h"
#include "engine/Logger.h"
#include "engine/MatchRecord.h"
#include "engine/ReplayFolder.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Orvane
{

class SoundManager;

// Records the matches the player plays and plays one back. The engine feeds it at the one
// place where a step's frame time and the input that came before it are known (the start of
// its game step) and asks it again after the step; the play state tells it where a match
// begins (its load) and ends (its unload).
//
// Recording keeps, for each step of a match, the frame time after the step cap, the key
// changes the input took before it, whether a focus loss or a quit request was pending, and
// every checkpointEvery steps the match's state hash. Replaying feeds the same back at the
// same place, in place of what the player does, and stops the game with a message naming the
// frame as soon as the match is not the recorded one.
class MatchTape
{
public:
    explicit MatchTape(Logger& logger);

    // From now on every match is recorded and kept in folder (empty: kept in memory only, for
    // watching it again).
    void RecordInto(const std::string& folder);
    // The next match to load plays this record back; name is the file's, for messages.
    void Replay(MatchRecord record, std::string name);
    // The match that ended last plays back at the next load; false when there is none.
    bool ReplayLast();
    const MatchRecord* PendingReplay() const { return pending ? &*pending : nullptr; }
    // Between the load and the unload of a match played back.
    bool IsPlaying() const { return playing.has_value(); }
    bool IsPaused() const { return paused; }
    void TogglePause() { paused = !paused; }
    // The viewer ended the replay: the match stops short of its recorded end, which is no fault.
    void StopByViewer() { stoppedByViewer = true; }
    // The frame time of the next frame played back; 0 when none is playing.
    float NextFrameTime() const;

    // A match loads, before it draws from the shared generator. foldStateHash folds the match
    // into its running state hash and returns it; it is called after every step until End.
    void Begin(Input& input, SoundManager& sound, std::uint32_t seed,
               std::function<std::uint64_t()> foldStateHash);
    // Whether the match that began shows the start card: a match played back shows it as it
    // was recorded, whatever `shown` says; one recorded keeps `shown`.
    bool UnderStartCard(bool shown);
    // The start of every game step. Recording, keeps the step; playing, hands input the
    // recorded changes, sets the pending focus loss and quit, and returns the recorded frame
    // time in place of dt.
    float Step(float dt, Input& input, bool& focusLost, bool& quitRequested);
    // After every game step: folds the state hash of a match in progress and checks it.
    void AfterStep();
    // The match unloads (inside its last step).
    void End(MatchEnd end, float timePlayed, float health, Input& input, SoundManager& sound);

    // The version the records name, and the fingerprint of the data in the working folder,
    // worked out once a run.
    static std::string GameVersion();
    static std::uint64_t HereFingerprint();

private:
    struct Playing
    {
        MatchRecord record;
        std::string name;
        std::size_t frame = 0; // the next frame to play
        std::size_t change = 0;
        std::size_t checkpoint = 0;
        int musicVolume = 0; // the player's own, given back at the end
        int effectsVolume = 0;
        bool muted = false;
    };

    [[noreturn]] static void Diverged(const std::string& name, const std::string& what);

    Logger& logger;
    bool recordingOn = false;
    std::optional<ReplayFolder> folder;
    bool folderFaultSaid = false;
    std::optional<MatchRecord> recording; // the match being recorded
    std::optional<MatchRecord> last;      // the match that ended last, recorded or played
    std::optional<MatchRecord> pending;
    std::string pendingName;
    std::optional<Playing> playing;
    std::function<std::uint64_t()> foldStateHash; // while a match is on
    std::uint64_t lastHash = 0;
    bool stepped = false; // the step under way is one of a match recorded or replayed
    bool paused = false;
    bool stoppedByViewer = false;
};

} // namespace Orvane
