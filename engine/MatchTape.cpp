/*
 * Records a match as it is played and plays a recorded one back in place of live input, checking
 * that it unfolds the same way. Begin decides which: a replay queued by Replay or ReplayLast comes
 * first, otherwise a recording starts if RecordInto was called. Step then runs before a step of
 * the game and AfterStep after it, the first supplying or storing frame time and keys, the second
 * hashing the resulting state. End closes the match and leaves its record in last, ready for
 * ReplayLast. A replay that departs from its record ends in an exception from Diverged.
 */
#include "engine/MatchTape.h"

#include "audio/SoundManager.h"
#include "engine/DataFile.h"
#include "engine/Engine.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <stdexcept>

#ifndef VELM_VERSION
#define VELM_VERSION "unknown"
#endif

namespace Orvane
{

namespace
{
// The wall clock's time to the millisecond, in UTC, so names sort as the matches came.
std::string Stamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder within the second, padded to three digits below: 7 ms is written 007, or it
    // would sort after 10.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}
} // namespace

MatchTape::MatchTape(Logger& logger_) : logger(logger_) {}

std::string MatchTape::GameVersion()
{
    return VELM_VERSION;
}

// Computed on the first call and kept for the life of the process, so data files changed later do
// not alter it.
std::uint64_t MatchTape::HereFingerprint()
{
    static const std::uint64_t fingerprint = DataFingerprint({"Assets", "assets"});
    return fingerprint;
}

// An empty path still turns recording on, but the matches stay in memory for ReplayLast and none
// is written out.
void MatchTape::RecordInto(const std::string& path)
{
    recordingOn = true;
    if (!path.empty())
        folder.emplace(path);
}

// Only queues the record; it takes effect at the next Begin, and a second call before then
// replaces the first.
void MatchTape::Replay(MatchRecord record, std::string name)
{
    pending = std::move(record);
    pendingName = std::move(name);
}

bool MatchTape::ReplayLast()
{
    if (!last)
        return false;
    // Passes a copy, so the same match can be asked for again.
    Replay(*last, "of the last match");
    return true;
}

// Looks at the coming frame without consuming it; only Step moves on. Gives 0 when nothing is
// playing or the record is used up.
float MatchTape::NextFrameTime() const
{
    if (!playing || playing->frame >= playing->record.frames.size())
        return 0.0f;
    return playing->record.frames[playing->frame].dt;
}

void MatchTape::Begin(Input& input, SoundManager& sound, std::uint32_t seed,
                      std::function<std::uint64_t()> foldStateHash_)
{
    foldStateHash = std::move(foldStateHash_);
    // A match that never reached End is dropped here, not kept.
    recording.reset();
    playing.reset();
    paused = false;
    stoppedByViewer = false;
    if (pending)
    {
        Playing play;
        play.record = std::move(*pending);
        play.name = pendingName;
        // Moving from an optional leaves it engaged, so without this the next Begin would replay
        // an emptied record.
        pending.reset();
        // The player's own settings must be read before the recorded ones replace them below; End
        // puts them back.
        play.musicVolume = sound.GetMusicVolume();
        play.effectsVolume = sound.GetEffectsVolume();
        play.muted = sound.IsMuted();
        std::istringstream generator(play.record.generator);
        // Sets the shared generator to its recorded state, so the match draws the same random
        // numbers. Nothing may draw between Begin and the match's own load.
        generator >> RandomGenerator();
        input.Restore(play.record.input);
        sound.SetMusicVolume(play.record.musicVolume);
        sound.SetEffectsVolume(play.record.effectsVolume);
        sound.SetMuted(play.record.muted);
        playing = std::move(play);
        return;
    }
    if (!recordingOn)
        return;
    MatchRecord record;
    record.gameVersion = GameVersion();
    record.dataFingerprint = HereFingerprint();
    record.seed = seed;
    std::ostringstream generator;
    generator << RandomGenerator();
    record.generator = generator.str();
    record.input = input.Snapshot();
    record.musicVolume = sound.GetMusicVolume();
    record.effectsVolume = sound.GetEffectsVolume();
    record.muted = sound.IsMuted();
    recording = std::move(record);
}

// Call it after Begin, which creates the recording that the flag goes into. In a replay the
// recorded answer wins over shown.
bool MatchTape::UnderStartCard(bool shown)
{
    if (playing)
        return playing->record.startCard;
    if (recording)
        recording->startCard = shown;
    return shown;
}

float MatchTape::Step(float dt, Input& input, bool& focusLost, bool& quitRequested)
{
    if (playing)
    {
        const MatchRecord& record = playing->record;
        // Diverged throws, so the index below is never out of range.
        if (playing->frame >= record.frames.size())
            Diverged(playing->name, "its record ends at frame " + std::to_string(record.frames.size()) +
                                        ", but the match goes on");
        const RecordedFrame& frame = record.frames[playing->frame++];
        // Feeds the keys in before the game steps, in recorded order, through the same SetKeyDown
        // that live keys use.
        for (std::uint32_t i = 0; i < frame.changeCount; ++i)
        {
            const KeyChange& change = record.changes[playing->change++];
            input.SetKeyDown(static_cast<Input::Keys>(change.key), change.down,
                             static_cast<Input::Holder>(change.holder), change.byPlayer);
        }
        focusLost = frame.focusLost;
        // A live request to quit is kept even in a replay, whereas the focus loss is taken from
        // the record alone.
        quitRequested = quitRequested || frame.quit;
        stepped = true;
        return frame.dt;
    }
    if (recording)
    {
        // DecodeRecord refuses more frames than this, so a longer recording could not be read
        // back. The match itself plays on, and last still holds an earlier one.
        if (recording->frames.size() >= RecordFormat::maxFrames)
        {
            logger.LogError("Match not recorded: it went on past " + std::to_string(RecordFormat::maxFrames) +
                            " frames");
            recording.reset();
            return dt;
        }
        RecordedFrame frame;
        frame.dt = dt;
        frame.focusLost = focusLost;
        frame.quit = quitRequested;
        // Count and copied changes come from the same list, which keeps each frame matched to its
        // share of the changes.
        frame.changeCount = static_cast<std::uint32_t>(input.Changes().size());
        recording->changes.insert(recording->changes.end(), input.Changes().begin(), input.Changes().end());
        recording->frames.push_back(frame);
        stepped = true;
    }
    return dt;
}

void MatchTape::AfterStep()
{
    // Only the match's own steps fold, as the scripted player's hash does: not the load's.
    const bool matchStep = stepped;
    stepped = false;
    if (!foldStateHash || !matchStep)
        return;
    lastHash = foldStateHash();
    // The 16th frame has index 15, so the first checkpoint is {15, hash} and the next is at 31.
    if (recording && !recording->frames.empty() &&
        recording->frames.size() % RecordFormat::checkpointEvery == 0)
        recording->checkpoints.push_back(
            {static_cast<std::uint32_t>(recording->frames.size() - 1), lastHash});
    if (!playing || stoppedByViewer)
        return;
    const std::vector<Checkpoint>& checkpoints = playing->record.checkpoints;
    // Step has already moved frame past the one just played: the checkpoint of frame 15 is
    // compared when frame is 16.
    if (playing->checkpoint < checkpoints.size() &&
        checkpoints[playing->checkpoint].frame + 1 == playing->frame)
    {
        if (checkpoints[playing->checkpoint].hash != lastHash)
            Diverged(playing->name, "at frame " + std::to_string(playing->frame - 1) +
                                        " the match is not the recorded one (state hash " + Hex(lastHash) +
                                        ", recorded " + Hex(checkpoints[playing->checkpoint].hash) + ")");
        ++playing->checkpoint;
    }
}

void MatchTape::End(MatchEnd end, float timePlayed, float health, Input& input, SoundManager& sound)
{
    // Lets go of whatever the function captured before the match is unloaded; AfterStep then does
    // nothing until the next Begin.
    foldStateHash = nullptr;
    if (playing)
    {
        // Taken out and cleared first, because Diverged may throw below and the tape must not be
        // left playing.
        Playing play = std::move(*playing);
        playing.reset();
        paused = false;
        const std::size_t frames = play.record.frames.size();
        if (!stoppedByViewer && play.frame != frames)
            Diverged(play.name, "the match ended at frame " + std::to_string(play.frame - 1) +
                                    ", its record at frame " + std::to_string(frames - 1));
        // Covers the frames after the last checkpoint: in a match of 40 frames the checkpoints are
        // at 15 and 31, so 32 to 39 rest on this test.
        if (!stoppedByViewer && lastHash != play.record.finalHash)
            Diverged(play.name, "the match ended at its frame " + std::to_string(frames - 1) +
                                    " with state hash " + Hex(lastHash) + ", not the recorded " +
                                    Hex(play.record.finalHash));
        logger.LogEvent("Replay " + Printable(play.name) +
                        (stoppedByViewer ? " stopped at frame " : " ended at frame ") +
                        std::to_string(play.frame) + ": state hash " + Hex(lastHash));
        // The keys and volumes are the player's again.
        input.LetGoOfAll();
        sound.SetMusicVolume(play.musicVolume);
        sound.SetEffectsVolume(play.effectsVolume);
        sound.SetMuted(play.muted);
        // A watched replay becomes the last match too, even one stopped early, so it can be played
        // again.
        last = std::move(play.record);
        return;
    }
    if (!recording)
        return;
    MatchRecord record = std::move(*recording);
    recording.reset();
    record.end = end;
    record.timePlayed = timePlayed;
    record.health = health;
    // The hash from the latest AfterStep, which must therefore have run for the final frame before
    // End is called.
    record.finalHash = lastHash;
    if (folder)
    {
        const std::string fault = folder->Keep(record, Stamp());
        // Only the first failure is logged, so a full or missing folder does not fill the log; the
        // record still goes to last.
        if (!fault.empty() && !folderFaultSaid)
        {
            folderFaultSaid = true;
            logger.LogError("Replays not kept, the game plays on without them: " + fault);
        }
    }
    last = std::move(record);
}

// Never returns, and callers rely on that to skip their remaining work.
void MatchTape::Diverged(const std::string& name, const std::string& what)
{
    throw std::runtime_error("Replay " + Printable(name) + " stopped: " + what);
}

} // namespace Orvane
