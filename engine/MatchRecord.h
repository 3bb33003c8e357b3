#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane
{

// One change of a key as the input took it (Input::SetKeyDown): the key and its holder by
// their numbers in Input::Keys and Input::Holder.
struct KeyChange
{
    std::uint8_t key = 0;
    std::uint8_t holder = 0;
    bool down = false;
    bool byPlayer = true;
};

// What the input held as the match loaded: every set of Input, as bits numbered by key.
struct InputSnapshot
{
    std::uint64_t held[3] = {}; // per holder
    std::uint64_t keysDown = 0;
    std::uint64_t released = 0;
    std::uint64_t unmade = 0;
    std::uint64_t pressed = 0;
    std::uint64_t heldOver = 0;
    std::uint64_t hidden = 0;
    bool suspended = false;
};

// One step of the game as the match saw it: the frame time after the step cap, what was
// pending for it, and how many key changes (taken in order from MatchRecord::changes) came
// in before it.
struct RecordedFrame
{
    float dt = 0.0f; // seconds
    std::uint32_t changeCount = 0;
    bool focusLost = false; // the window had lost the focus, not yet taken by the game
    bool quit = false;      // a termination signal had asked the game to end
};

// The state hash of the match after a frame, kept every checkpointEvery frames.
struct Checkpoint
{
    std::uint32_t frame = 0;
    std::uint64_t hash = 0;
};

enum class MatchEnd : std::uint8_t
{
    Won,
    Lost,
    Left, // quit, played again, or stopped before the match was decided
};

// Everything that decides one match, from its load to its unload: given these, the game
// plays it again exactly.
struct MatchRecord
{
    std::string gameVersion;
    std::uint64_t dataFingerprint = 0; // of the data files it was played with (DataFingerprint)
    std::uint32_t seed = 0;            // the run's seed, as its log said
    std::string generator; // the shared generator's state at the load, as the standard library writes it
    InputSnapshot input;
    int musicVolume = 100; // the sound manager's, at the load
    int effectsVolume = 100;
    bool muted = false;
    bool startCard = false; // the match began under the start card, which its first key took away
    MatchEnd end = MatchEnd::Left;
    float timePlayed = 0.0f; // match seconds
    float health = 0.0f;     // the Tovrin's at the end
    std::uint64_t finalHash = 0;
    std::vector<RecordedFrame> frames;
    std::vector<KeyChange> changes;
    std::vector<Checkpoint> checkpoints;
};

// The record's file. Every number is little-endian; a varint is LEB128.
//
//   "VELMTREC" format version (u16) total size (u32)
//   game version, generator state: each a varint length and its bytes
//   data fingerprint (u64) seed (u32) input snapshot (nine varints, a byte) volumes, mute
//   (three bytes; bit 1 of the mute byte: the start card) end (byte) time played, health (f32) final hash
//   (u64) frame, change and checkpoint counts (varints) each frame: a tag byte, then its frame time and its
//   changes each checkpoint: the frames since the one before (varint) and the hash (u64) FNV-1a 64 of every
//   byte before it (u64)
//
// A frame's tag holds in bits 0-1 how its frame time is written (0 the previous frame's,
// 1 a varint of 100 ns ticks, zigzagged from the previous ticks written, 2 the float's four
// bytes), bit 2 the focus loss, bit 3 the quit, and in bits 4-7 its change count (15: a
// varint follows). A change is two bytes: the key; the holder | down << 2 | byPlayer << 3.
namespace RecordFormat
{
constexpr std::uint16_t version = 1;
// Far above a match: a minute at 144 frames a second takes under 64 KB.
constexpr std::size_t maxBytes = 8 * 1024 * 1024;
constexpr std::uint32_t maxFrames = 1u << 21; // four hours at 144 frames a second
constexpr std::size_t maxText = 16 * 1024;
constexpr float maxFrameTime = 0.25f; // the engine's step cap
constexpr std::uint32_t checkpointEvery = 16;
} // namespace RecordFormat

std::string EncodeRecord(const MatchRecord& record);
// FNV-1a 64 of bytes: the record's trailer.
std::uint64_t RecordChecksum(std::string_view bytes);
// FNV-1a 64 of bytes, going on from hash (by default, from its start).
constexpr std::uint64_t fnv1aStart = 14695981039346656037ull;
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = fnv1aStart);
// A hash or fingerprint as the log shows it: 16 lower-case hex digits.
std::string Hex(std::uint64_t value);

struct RecordReading
{
    MatchRecord record;
    std::string fault; // empty when read; otherwise why not, for "... not played: <fault>"
};
// Reads a record from the bytes of a file; never reads outside them, never allocates more
// than the counts the bytes can hold.
RecordReading DecodeRecord(std::string_view bytes);
// Reads the record at path: opened without waiting, and only a regular file of at most
// RecordFormat::maxBytes is read.
RecordReading ReadRecordFile(const std::string& path);
// Why a record cannot be played by this game and data, or empty.
std::string PlayableHere(const MatchRecord& record, const std::string& gameVersion,
                         std::uint64_t dataFingerprint);

// A better run: a win before a loss, then the longer one, then the one with more health left.
bool IsBetterRun(const MatchRecord& a, const MatchRecord& b);

} // namespace Orvane
