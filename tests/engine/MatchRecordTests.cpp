/*
 * Checks that a recorded match survives encoding to bytes and back, that damaged or unfit records
 * are refused with a stated reason, and that the replay folder keeps the right files. Minute
 * builds a long, varied record for the round trip and ExpectSame compares both copies. Tiny cuts
 * that record down to three frames, so that a test can work out where single bytes lie and patch
 * them. Resealed then repairs the size and checksum, which lets a patch reach the checks behind
 * those two. An empty fault string means success.
 */
#include "engine/MatchRecord.h"
#include "engine/ReplayFolder.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using Orvane::DecodeRecord;
using Orvane::EncodeRecord;
using Orvane::MatchEnd;
using Orvane::MatchRecord;
using Orvane::RecordedFrame;

// A minute at 144 frames a second on a real clock: frame times that jitter by some hundred
// ticks, a stall held at the step cap, a stretch paused (the same frame time again and
// again), a key pressed and let go now and then, a focus loss and a quit at the end.
MatchRecord Minute(MatchEnd end = MatchEnd::Lost, float timePlayed = 60.0f, float health = 40.0f)
{
    MatchRecord record;
    record.gameVersion = "1.0.0";
    record.dataFingerprint = 0x0123456789abcdefull;
    record.seed = 628005100;
    // The generator is kept as the text its stream operator writes. Three numbers are drawn first,
    // so the saved state differs from a freshly seeded one.
    std::mt19937_64 generator(7);
    generator.discard(3);
    std::ostringstream state;
    state << generator;
    record.generator = state.str();
    // Bit 8 is set in one holder's mask and in the combined keysDown, so the two agree on which
    // key is held.
    record.input.held[1] = 1u << 8;
    record.input.keysDown = 1u << 8;
    record.input.suspended = true;
    record.musicVolume = 70;
    record.effectsVolume = 30;
    record.muted = true;
    record.startCard = true;
    record.end = end;
    record.timePlayed = timePlayed;
    record.health = health;
    record.finalHash = 0xfeedfacecafebeefull;
    std::mt19937 jitter(3);
    for (std::uint32_t i = 0; i < 144 * 60; ++i)
    {
        RecordedFrame frame;
        // Draws of 0 to 399 give 69244 to 69643 ticks of a ten-millionth of a second, around the
        // 69444 that make 1/144 s. A number is drawn for every frame, even where a line below
        // replaces the time, so those exceptions do not shift the times that follow.
        frame.dt = static_cast<float>(69444 + static_cast<int>(jitter() % 400) - 200) / 10000000.0f;
        if (i == 500)
            frame.dt = 0.25f;
        if (i > 3000 && i < 3400)
            frame.dt = 0.0070001f; // no whole number of ticks
        // The focus goes on frame 3001, the first of the paused stretch, and the quit falls on the
        // last frame, 8639.
        frame.focusLost = i == 3001;
        frame.quit = i == 144 * 60 - 1;
        if (i % 50 == 0)
        {
            // A frame stores only how many changes it has; the changes stand in one flat list in
            // frame order, so the count must equal what is pushed here. Frame 0 gets 20, frame 50
            // gets 2, and the whole minute 508.
            frame.changeCount = i % 1000 == 0 ? 20 : 2;
            for (std::uint32_t c = 0; c < frame.changeCount; ++c)
                record.changes.push_back({static_cast<std::uint8_t>(c % 38), static_cast<std::uint8_t>(c % 3),
                                          c % 2 == 0, c % 5 != 0});
        }
        record.frames.push_back(frame);
        // A checkpoint falls on the last frame of each block, hence i + 1. Its hash is only a test
        // value: the product wraps modulo 2^64 and is different for each frame.
        if ((i + 1) % Orvane::RecordFormat::checkpointEvery == 0)
            record.checkpoints.push_back({i, i * 0x9e3779b97f4a7c15ull});
    }
    return record;
}

void ExpectSame(const MatchRecord& a, const MatchRecord& b)
{
    // Single fields use EXPECT, so one run shows every difference. The list sizes below use ASSERT
    // because the loops index b by the size of a. A failed ASSERT leaves this helper only, and the
    // calling test goes on.
    EXPECT_EQ(a.gameVersion, b.gameVersion);
    EXPECT_EQ(a.dataFingerprint, b.dataFingerprint);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.generator, b.generator);
    EXPECT_EQ(0, std::memcmp(&a.input.held, &b.input.held, sizeof a.input.held));
    EXPECT_EQ(a.input.keysDown, b.input.keysDown);
    EXPECT_EQ(a.input.suspended, b.input.suspended);
    EXPECT_EQ(a.musicVolume, b.musicVolume);
    EXPECT_EQ(a.effectsVolume, b.effectsVolume);
    EXPECT_EQ(a.muted, b.muted);
    EXPECT_EQ(a.startCard, b.startCard);
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.timePlayed, b.timePlayed);
    EXPECT_EQ(a.health, b.health);
    EXPECT_EQ(a.finalHash, b.finalHash);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (std::size_t i = 0; i < a.frames.size(); ++i)
    {
        // The frame time to the bit: a replay steps with exactly the float the match saw.
        ASSERT_EQ(0, std::memcmp(&a.frames[i].dt, &b.frames[i].dt, sizeof(float))) << "frame " << i;
        ASSERT_EQ(a.frames[i].changeCount, b.frames[i].changeCount) << "frame " << i;
        ASSERT_EQ(a.frames[i].focusLost, b.frames[i].focusLost) << "frame " << i;
        ASSERT_EQ(a.frames[i].quit, b.frames[i].quit) << "frame " << i;
    }
    ASSERT_EQ(a.changes.size(), b.changes.size());
    for (std::size_t i = 0; i < a.changes.size(); ++i)
    {
        const auto& x = a.changes[i];
        const auto& y = b.changes[i];
        ASSERT_TRUE(x.key == y.key && x.holder == y.holder && x.down == y.down && x.byPlayer == y.byPlayer)
            << "change " << i;
    }
    ASSERT_EQ(a.checkpoints.size(), b.checkpoints.size());
    for (std::size_t i = 0; i < a.checkpoints.size(); ++i)
        ASSERT_TRUE(a.checkpoints[i].frame == b.checkpoints[i].frame &&
                    a.checkpoints[i].hash == b.checkpoints[i].hash);
}

TEST(MatchRecord, AMinuteAt144HzComesBackExactlyFromUnder64KB)
{
    const MatchRecord record = Minute();
    const std::string bytes = EncodeRecord(record);
    // For 8640 frames this limit leaves about 7.6 bytes a frame, with the header, key changes and
    // checkpoints included.
    EXPECT_LT(bytes.size(), 64u * 1024u);
    const Orvane::RecordReading read = DecodeRecord(bytes);
    ASSERT_EQ(read.fault, "");
    ExpectSame(record, read.record);
}

// The file with its size and trailer made right again after a change, as a file made on
// purpose would be: what the checksum cannot catch, the reader must.
std::string Resealed(std::string bytes)
{
    // The size goes into bytes 10 to 13, lowest byte first: 300 would be 2c 01 00 00. It has to be
    // written before the sum is taken, because the sum covers everything except its own eight
    // bytes.
    for (int i = 0; i < 4; ++i)
        bytes[10 + static_cast<std::size_t>(i)] = static_cast<char>(bytes.size() >> (8 * i));
    const std::uint64_t sum = Orvane::RecordChecksum(std::string_view(bytes).substr(0, bytes.size() - 8));
    for (int i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + static_cast<std::size_t>(i)] = static_cast<char>(sum >> (8 * i));
    return bytes;
}

// Three frames of 1/144 s, the first with one key change: its bytes end with the counts
// (3, 1, 0), the first frame (a tag, three bytes of ticks, the change's two bytes), two tags
// alone and the checksum.
MatchRecord Tiny()
{
    // Starting from Minute keeps the other fields filled in. Frames, changes and checkpoints are
    // cut together so that they still agree: one change is left, and frame 0 claims it.
    MatchRecord record = Minute();
    record.frames.assign(3, RecordedFrame{69444 / 10000000.0f, 0, false, false});
    record.frames[0].changeCount = 1;
    record.changes.resize(1);
    record.checkpoints.clear();
    return record;
}

TEST(MatchRecord, RefusesEveryDamagedCutHugeOrLyingRecordWithItsReason)
{
    const std::string good = EncodeRecord(Tiny());
    ASSERT_EQ(DecodeRecord(good).fault, "");
    // The counts sit right before the first frame: frames, changes, checkpoints (3, 1, 0).
    const std::size_t counts = good.size() - 8 - 2 - (1 + 3 + 2) - 3;
    // Guards the offsets computed from the end of the file: if the layout changes, the test stops
    // here instead of patching the wrong bytes. The length 3 is spelled out because the last count
    // is a zero byte, where a C string would end.
    ASSERT_EQ(good.substr(counts, 3), std::string("\x03\x01\x00", 3));
    const std::size_t firstTag = counts + 3;

    struct Case
    {
        const char* what;
        std::string bytes;
        const char* says;
    };
    std::string flipped = good;
    // The length stays the same, so the size check passes and the checksum has to catch this one.
    flipped[good.size() / 2] ^= 0x10;
    std::string version = good;
    // The checksum is left stale on purpose: expecting the message about the format shows that the
    // format is judged before the sum.
    version[8] = 2;
    std::string manyFrames = good;
    // One byte becomes four, so the file grows by three and its stored size is true again only
    // after Resealed.
    manyFrames.replace(counts, 1, std::string("\xff\xff\xff\x0f", 4)); // a varint of 2^28 - 1
    std::string fewerChanges = good;
    // Frame 0 still carries its one change, which the count now denies.
    fewerChanges[counts + 1] = 0;
    std::string badKey = good;
    badKey[firstTag + 4] = 60; // the first change's key
    // Made by the encoder instead of by a patch, since a frame with a new time needs more bytes
    // than the lone tag it had. The encoder writes 0.5 without complaint; refusing it is the
    // reader's work.
    MatchRecord stalled = Tiny();
    stalled.frames[1].dt = 0.5f; // longer than any step the engine takes
    const std::string badTime = EncodeRecord(stalled);
    std::string badTag = good;
    badTag[firstTag] = static_cast<char>(badTag[firstTag] | 3);
    const Case cases[] = {
        {"nothing at all", "", "it is empty"},
        {"another kind of file", "PNG\r\n\x1a\n and more bytes of a picture", "no Velm Tovrin replay"},
        {"a header alone", good.substr(0, 12), "cut short: it ends inside its header"},
        {"cut in the middle", good.substr(0, good.size() / 2), "cut short: it holds"},
        {"bytes after its end", good + "more", "goes on 4 bytes past its end"},
        {"a flipped bit", flipped, "its checksum does not match"},
        {"a later format", version, "format 2; this game reads format 1"},
        {"a count it cannot hold", Resealed(manyFrames), "claims"},
        {"fewer changes than its frames hold", Resealed(fewerChanges),
         "more key changes than the replay claims"},
        {"a key the game has not", Resealed(badKey), "frame 0 names a key the game has not"},
        {"an unknown tag", Resealed(badTag), "frame 0 has an unknown tag"},
        {"a frame time past the cap", badTime,
         "frame 1 has a frame time of 0.500000 s, outside 0 to 0.250000 s"},
    };
    for (const Case& c : cases)
    {
        const Orvane::RecordReading read = DecodeRecord(c.bytes);
        EXPECT_NE(read.fault.find(c.says), std::string::npos) << c.what << ": " << read.fault;
    }
}

TEST(MatchRecord, AFileIsReadOnlyWhenItIsARegularFileOfAReplaysSize)
{
    VelmTest::TempDir dir;
    const fs::path good = dir.Path() / "good.velmreplay";
    std::ofstream(good, std::ios::binary) << EncodeRecord(Tiny());
    const fs::path fifo = dir.Path() / "pipe.velmreplay";
    // Nothing ever writes to this FIFO, so a reader that simply opened it and waited would hang
    // the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = dir.Path() / "huge.velmreplay";
    // resize_file needs a file that exists, so an empty one is made first. It then grows to a
    // single byte over the limit, the smallest size that must be refused.
    std::ofstream(huge, std::ios::binary).close();
    fs::resize_file(huge, Orvane::RecordFormat::maxBytes + 1);
    struct Case
    {
        fs::path path;
        const char* says; // "" for read
    };
    const Case cases[] = {
        {good, ""},
        {dir.Path(), "it is a folder"},
        {fifo, "it is a FIFO"},
        {"/dev/zero", "it is no regular file"},
        {huge, "more than any replay"},
        {dir.Path() / "none", "there is no such file"},
    };
    for (const Case& c : cases)
    {
        const Orvane::RecordReading read = Orvane::ReadRecordFile(c.path.string());
        // Success needs its own branch: searching for an empty string finds it in any fault, so
        // the check below would pass whatever went wrong.
        if (c.says[0] == '\0')
            EXPECT_EQ(read.fault, "") << c.path;
        else
            EXPECT_NE(read.fault.find(c.says), std::string::npos) << c.path << ": " << read.fault;
    }
}

TEST(MatchRecord, PlaysOnlyOnTheVersionAndDataItWasRecordedWith)
{
    const MatchRecord record = Tiny();
    EXPECT_EQ(Orvane::PlayableHere(record, "1.0.0", record.dataFingerprint), "");
    EXPECT_EQ(Orvane::PlayableHere(record, "1.1.0", record.dataFingerprint),
              "it was recorded by Velm Tovrin 1.0.0; this is 1.1.0");
    // Both fingerprints are printed as 16 hex digits, so 5 comes out with fifteen leading zeros.
    EXPECT_EQ(
        Orvane::PlayableHere(record, "1.0.0", 5),
        "it was played with other data files (fingerprint 0123456789abcdef; these are 0000000000000005)");
}

TEST(ReplayFolder, KeepsTheLastTenMatchesAndTheBestDecidedRun)
{
    VelmTest::TempDir dir;
    const Orvane::ReplayFolder folder((dir.Path() / "replays").string());
    const fs::path best = dir.Path() / "replays" / Orvane::ReplayFolder::bestName;
    // Reads the file anew at each call, so it tells what the latest Keep left on disk.
    const auto bestTime = [&] { return Orvane::ReadRecordFile(best.string()).record.timePlayed; };
    // Twelve matches; the longest loss is the fourth, a win comes eleventh and a longer
    // match that was left undecided twelfth.
    for (int i = 1; i <= 12; ++i)
    {
        MatchRecord record = Tiny();
        record.end = i == 11 ? MatchEnd::Won : (i == 12 ? MatchEnd::Left : MatchEnd::Lost);
        // Times are the match number except for three: 50 for the fourth, 60 for the win and 61
        // for the undecided match, which would take the best place if time alone counted.
        record.timePlayed = i == 4 ? 50.0f : (i == 11 ? 60.0f : (i == 12 ? 61.0f : static_cast<float>(i)));
        char stamp[16];
        // The zero padding makes the names sort in the order played; without it, 10 would come
        // before 2.
        std::snprintf(stamp, sizeof stamp, "2027%02d", i);
        ASSERT_EQ(folder.Keep(record, stamp), "");
        if (i == 10)
        {
            EXPECT_EQ(bestTime(), 50.0f) << "the longest loss";
        }
    }
    EXPECT_EQ(bestTime(), 60.0f) << "a win beats every loss; an undecided match is no run";
    const std::vector<std::string> matches = folder.Matches();
    ASSERT_EQ(matches.size(), Orvane::ReplayFolder::kept);
    // Of stamps 01 to 12 the two oldest are gone, which leaves 03 to 12, oldest first. The best
    // run has its own file and is not listed among them.
    EXPECT_EQ(matches.front(), "match-202703.velmreplay");
    EXPECT_EQ(matches.back(), "match-202712.velmreplay");
    for (const std::string& name : matches)
        EXPECT_EQ(Orvane::ReadRecordFile((dir.Path() / "replays" / name).string()).fault, "") << name;
}

TEST(ReplayFolder, NeverWritesOverABestItCannotReadAndSaysWhyAFolderFails)
{
    VelmTest::TempDir dir;
    const fs::path replays = dir.Path() / "replays";
    fs::create_directories(replays);
    const fs::path best = replays / Orvane::ReplayFolder::bestName;
    std::ofstream(best) << "a player's notes, not a replay";
    MatchRecord won = Tiny();
    won.end = MatchEnd::Won;
    // One call does both: it stores the match and still returns a fault for the best it had to
    // leave alone. A fault from Keep therefore does not mean that nothing was written.
    const std::string fault = Orvane::ReplayFolder(replays.string()).Keep(won, "1");
    EXPECT_NE(fault.find("is kept as it is, for it cannot be read: it is no Velm Tovrin replay"),
              std::string::npos)
        << fault;
    EXPECT_EQ(VelmTest::ReadFile(best), "a player's notes, not a replay");
    EXPECT_EQ(Orvane::ReplayFolder(replays.string()).Matches().size(), 1u) << "the match itself is kept";

    // A folder where a file stands: nothing can be written, and the reason says so.
    const fs::path blocked = dir.Path() / "blocked";
    // A plain file as the parent makes creating the folder fail for any user, whereas permission
    // bits would not stop root.
    std::ofstream(blocked) << "x";
    EXPECT_NE(
        Orvane::ReplayFolder((blocked / "replays").string()).Keep(won, "1").find("cannot make the folder"),
        std::string::npos);
    EXPECT_EQ(Orvane::ReplayFolder("").Keep(won, "1"), "neither XDG_STATE_HOME nor HOME is set");
}

} // namespace
