/*
 * Turns a recorded match into a compact, checksummed run of bytes and back, and gives a reason
 * when the bytes are no usable record. EncodeRecord pushes the fields through Writer and
 * DecodeRecord pulls them through Reader in the same order, so a field added, moved or resized on
 * one side must change on the other. Both walk the frames with the same running state, the last
 * frame time and the last tick count, because a frame may be written relative to earlier ones.
 * DecodeRecord checks magic, version, size and checksum before it reads the body, and
 * ReadRecordFile puts its file checks in front of that.
 */
#include "engine/MatchRecord.h"

#include "engine/Clock.h"
#include "engine/DataFile.h"
#include "engine/Input.h"
#include "engine/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <sstream>

namespace Orvane
{

namespace
{
// Eight letters with no closing zero, so sizeof counts exactly the bytes written and compared.
constexpr char magic[8] = {'V', 'E', 'L', 'M', 'T', 'R', 'E', 'C'};
// 8 + 2 + 4 = 14 bytes: magic, version and total size. The body starts right after them.
constexpr std::size_t headerBytes = sizeof magic + 2 + 4;
constexpr std::size_t trailerBytes = 8;
// Key and holder numbers go into the file as they are, so renumbering either enum in Input changes
// what stored records mean.
constexpr std::uint32_t keyCount = static_cast<std::uint32_t>(Input::Keys::Count);
constexpr std::uint32_t holderCount = static_cast<std::uint32_t>(Input::Holder::Count);
static_assert(keyCount <= 64, "a key set is written as 64 bits");
static_assert(holderCount == 3, "the snapshot holds three holders");

// The low two bits of a tag are one value, not flags, and 3 is refused on reading; the next two
// are flags and the high four a count. Tag 0x25 is two changes, focus lost, time in ticks.
enum : std::uint8_t
{
    sameTime = 0,
    tickTime = 1,
    floatTime = 2,
    focusBit = 1u << 2,
    quitBit = 1u << 3,
    manyChanges = 15,
};

// Appends to one growing string. Limits such as RecordFormat::maxText are tested by Reader, not
// here.
class Writer
{
public:
    void Byte(std::uint8_t value) { bytes.push_back(static_cast<char>(value)); }
    // Shifting puts the lowest byte first whatever the machine's own byte order: Fixed(0x1234, 2)
    // gives 0x34, 0x12.
    void Fixed(std::uint64_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    // Seven bits a byte, lowest first, the top bit set while more follow: 300 becomes 0xAC, 0x02.
    // Values below 128, zero included, take one byte.
    void Varint(std::uint64_t value)
    {
        while (value >= 0x80)
        {
            Byte(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        Byte(static_cast<std::uint8_t>(value));
    }
    // Stores the bit pattern rather than a rounded number, so a frame time comes back as the very
    // float that was recorded.
    void Float(float value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Fixed(bits, 4);
    }
    void Text(const std::string& text)
    {
        Varint(text.size());
        bytes += text;
    }
    std::string bytes;
};

// Reads forward through the bytes; the first fault stops everything after it.
class Reader
{
public:
    explicit Reader(std::string_view bytes_) : bytes(bytes_) {}
    bool Failed() const { return !fault.empty(); }
    const std::string& Fault() const { return fault; }
    std::size_t Left() const { return bytes.size() - at; }
    // Keeps the first fault, since later ones are often only its consequences and would hide the
    // cause.
    void Fail(const std::string& why)
    {
        if (fault.empty())
            fault = why;
    }
    // Too few bytes give 0 and leave the position where it was, so a caller can read several
    // fields in a row and test Failed once.
    std::uint64_t Fixed(int size)
    {
        if (Left() < static_cast<std::size_t>(size))
        {
            Fail("it is damaged: it ends inside a number");
            return 0;
        }
        std::uint64_t value = 0;
        // The cast to unsigned char matters: a negative char would be sign-extended and set every
        // higher bit of the value.
        for (int i = 0; i < size; ++i)
            value |= std::uint64_t{static_cast<unsigned char>(bytes[at++])} << (8 * i);
        return value;
    }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Fixed(1)); }
    std::uint64_t Varint()
    {
        std::uint64_t value = 0;
        // Shifts of 0, 7, up to 63 allow ten bytes; a tenth that still asks for more is a fault,
        // so damaged input cannot keep the loop going.
        for (int shift = 0; shift < 64; shift += 7)
        {
            const std::uint8_t byte = Byte();
            if (Failed())
                return 0;
            value |= std::uint64_t{byte & 0x7fu} << shift;
            if ((byte & 0x80) == 0)
                return value;
        }
        Fail("it is damaged: a number runs past 64 bits");
        return 0;
    }
    float Float()
    {
        const auto bits = static_cast<std::uint32_t>(Fixed(4));
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::string Text(const char* what)
    {
        const std::uint64_t size = Varint();
        if (Failed())
            return {};
        // Tested before the text is copied, so a false length can neither read past the end nor
        // cause a large allocation.
        if (size > RecordFormat::maxText || size > Left())
        {
            Fail(std::string("it is damaged: its ") + what + " claims " + std::to_string(size) + " bytes");
            return {};
        }
        std::string text(bytes.substr(at, static_cast<std::size_t>(size)));
        at += static_cast<std::size_t>(size);
        return text;
    }
    // A count of items of at least minBytes each, which the bytes left must be able to hold.
    std::uint64_t Count(const char* what, std::uint64_t limit, std::size_t minBytes)
    {
        const std::uint64_t count = Varint();
        // Dividing avoids the overflow that count * minBytes could have. With 20 bytes left and 9
        // to an item, a count of 2 passes and 3 fails.
        if (!Failed() && (count > limit || count > Left() / minBytes))
            Fail("it is damaged: it claims " + std::to_string(count) + " " + what + ", more than it holds");
        return Failed() ? 0 : count;
    }

private:
    std::string_view bytes;
    std::size_t at = 0;
    std::string fault;
};

// Moves the sign to bit 0 so that small steps either way stay short as varints: 0, -1, 1, -2
// become 0, 1, 2, 3.
std::uint64_t ZigZag(std::int64_t value)
{
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// Undoes ZigZag: 3 gives 1 ^ -1, which is -2.
std::int64_t UnZigZag(std::uint64_t value)
{
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

// The tick count that gives exactly dt, when there is one.
std::optional<std::int64_t> TicksOf(float dt)
{
    // Written as a negated test so that NaN, which fails both comparisons, is turned away before
    // the rounding.
    if (!(dt >= 0.0f && dt <= RecordFormat::maxFrameTime))
        return std::nullopt;
    const auto ticks = static_cast<std::int64_t>(std::lround(static_cast<double>(dt) * 1e7));
    // The nearest tick may convert back to a neighbouring float; such a time is then written as
    // its four bytes. Negative zero compares equal to zero but has other bits, so it is turned
    // away too.
    if (TicksToSeconds(ticks) != dt || std::signbit(dt))
        return std::nullopt;
    return ticks;
}

// With == a frame of -0.0 after one of 0.0 would count as unchanged and come back with the wrong
// sign.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The order of the sets here is the file's layout and has to match ReadSnapshot set for set.
void WriteSnapshot(Writer& out, const InputSnapshot& input)
{
    for (std::uint64_t held : input.held)
        out.Varint(held);
    for (std::uint64_t set :
         {input.keysDown, input.released, input.unmade, input.pressed, input.heldOver, input.hidden})
        out.Varint(set);
    out.Byte(input.suspended ? 1 : 0);
}

void ReadSnapshot(Reader& in, InputSnapshot& input)
{
    for (std::uint64_t& held : input.held)
        held = in.Varint();
    for (std::uint64_t* set :
         {&input.keysDown, &input.released, &input.unmade, &input.pressed, &input.heldOver, &input.hidden})
        *set = in.Varint();
    const std::uint8_t suspended = in.Byte();
    // The sets are merged so that one test covers the key numbers in all nine.
    std::uint64_t all = 0;
    for (std::uint64_t held : input.held)
        all |= held;
    all |= input.keysDown | input.released | input.unmade | input.pressed | input.heldOver | input.hidden;
    if (all >> keyCount != 0 || suspended > 1)
        in.Fail("it is damaged: its input names keys the game has not");
    input.suspended = suspended == 1;
}

} // namespace

// Pads with zeros to 16 digits, so 255 gives 00000000000000ff; the buffer has room for these and
// the closing zero.
std::string Hex(std::uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Passing an earlier result as hash continues it: hashing "a" and then "b" from that result equals
// hashing "ab" at once. Empty bytes return hash unchanged.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash)
{
    for (const char c : bytes)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::uint64_t RecordChecksum(std::string_view bytes)
{
    return Fnv1a(bytes);
}

std::string EncodeRecord(const MatchRecord& record)
{
    Writer out;
    out.bytes.append(magic, sizeof magic);
    out.Fixed(RecordFormat::version, 2);
    out.Fixed(0, 4); // the total size, filled in at the end
    out.Text(record.gameVersion);
    out.Text(record.generator);
    out.Fixed(record.dataFingerprint, 8);
    out.Fixed(record.seed, 4);
    WriteSnapshot(out, record.input);
    out.Byte(static_cast<std::uint8_t>(record.musicVolume));
    out.Byte(static_cast<std::uint8_t>(record.effectsVolume));
    // Bit 0 is the mute and bit 1 the start card, so 3 is the largest value DecodeRecord accepts.
    out.Byte(static_cast<std::uint8_t>((record.muted ? 1 : 0) | (record.startCard ? 2 : 0)));
    out.Byte(static_cast<std::uint8_t>(record.end));
    out.Float(record.timePlayed);
    out.Float(record.health);
    out.Fixed(record.finalHash, 8);
    out.Varint(record.frames.size());
    out.Varint(record.changes.size());
    out.Varint(record.checkpoints.size());

    // DecodeRecord starts from the same zeros, so a first frame of exactly 0 seconds needs nothing
    // but its tag.
    float lastDt = 0.0f;
    std::int64_t lastTicks = 0;
    std::size_t change = 0;
    for (const RecordedFrame& frame : record.frames)
    {
        std::uint8_t tag = (frame.focusLost ? focusBit : 0) | (frame.quit ? quitBit : 0);
        const std::optional<std::int64_t> ticks = TicksOf(frame.dt);
        // Tried from shortest to longest: no bytes for a repeated time, a varint for whole ticks,
        // four bytes for the rest.
        if (SameBits(frame.dt, lastDt))
            tag |= sameTime;
        else if (ticks)
            tag |= tickTime;
        else
            tag |= floatTime;
        // Counts up to 14 fit in the tag. For 15 and above the tag says 15 and the real count
        // follows, so exactly 15 is written twice.
        tag |= static_cast<std::uint8_t>(std::min<std::uint32_t>(frame.changeCount, manyChanges) << 4);
        out.Byte(tag);
        if ((tag & 3) == tickTime)
        {
            // The difference is from the last time written as ticks, not from the previous frame,
            // so a float in between leaves lastTicks alone. A time 30 ticks longer is written as
            // 60, a single byte.
            out.Varint(ZigZag(*ticks - lastTicks));
            lastTicks = *ticks;
        }
        else if ((tag & 3) == floatTime)
            out.Float(frame.dt);
        lastDt = frame.dt;
        if (frame.changeCount >= manyChanges)
            out.Varint(frame.changeCount);
        // The index change runs on across frames, because the changes of the whole match are one
        // list and each frame owns the next changeCount of them.
        for (std::uint32_t i = 0; i < frame.changeCount && change < record.changes.size(); ++i, ++change)
        {
            const KeyChange& c = record.changes[change];
            out.Byte(c.key);
            // Holder in bits 0-1, then down and byPlayer: holder 1 pressed by the player is 1 + 4
            // + 8 = 13.
            out.Byte(static_cast<std::uint8_t>(c.holder | (c.down ? 4 : 0) | (c.byPlayer ? 8 : 0)));
        }
    }
    std::uint32_t lastFrame = 0;
    for (const Checkpoint& checkpoint : record.checkpoints)
    {
        // Needs checkpoints in rising frame order. Frames 15, 31, 47 are written as 15, 16, 16.
        out.Varint(checkpoint.frame - lastFrame);
        out.Fixed(checkpoint.hash, 8);
        lastFrame = checkpoint.frame;
    }
    // The trailer is counted before it is added, so the size in the header is that of the whole
    // file.
    const std::uint64_t total = out.bytes.size() + trailerBytes;
    for (int i = 0; i < 4; ++i)
        out.bytes[sizeof magic + 2 + static_cast<std::size_t>(i)] = static_cast<char>(total >> (8 * i));
    // Comes last, because the checksum also covers the size just filled in.
    out.Fixed(RecordChecksum(out.bytes), 8);
    return out.bytes;
}

RecordReading DecodeRecord(std::string_view bytes)
{
    RecordReading reading;
    MatchRecord& record = reading.record;
    // Returns a copy of the reading as it stands, so a failed one may carry a partly filled
    // record; callers must look at fault first.
    const auto fail = [&](const std::string& why)
    {
        reading.fault = why;
        return reading;
    };
    if (bytes.empty())
        return fail("it is empty");
    // Comes before the length test, so a short file of another kind is called no replay rather
    // than a cut one.
    if (bytes.size() < sizeof magic || std::memcmp(bytes.data(), magic, sizeof magic) != 0)
        return fail("it is no Velm Tovrin replay");
    if (bytes.size() < headerBytes + trailerBytes)
        return fail("it is cut short: it ends inside its header");
    Reader header(bytes.substr(sizeof magic));
    const auto version = static_cast<std::uint16_t>(header.Fixed(2));
    const std::uint64_t total = header.Fixed(4);
    // Judged before size and checksum, so a record of another format is named as such and not
    // reported as damaged.
    if (version != RecordFormat::version)
        return fail("it is a replay of format " + std::to_string(version) + "; this game reads format " +
                    std::to_string(RecordFormat::version));
    // From here to the checksum the order serves the message: a cut file would fail the checksum
    // too, but its length says more.
    if (bytes.size() < total)
        return fail("it is cut short: it holds " + std::to_string(bytes.size()) + " of its " +
                    std::to_string(total) + " bytes");
    if (bytes.size() > total)
        return fail("it goes on " + std::to_string(bytes.size() - total) + " bytes past its end");
    const std::string_view body = bytes.substr(0, bytes.size() - trailerBytes);
    Reader trailer(bytes.substr(body.size()));
    // The checksum finds accidental damage only. Bytes with a matching one may still hold
    // impossible values, so every later check is needed as well.
    if (trailer.Fixed(8) != RecordChecksum(body))
        return fail("it is damaged: its checksum does not match its bytes");

    Reader in(body.substr(headerBytes));
    record.gameVersion = in.Text("game version");
    record.generator = in.Text("generator state");
    record.dataFingerprint = in.Fixed(8);
    record.seed = static_cast<std::uint32_t>(in.Fixed(4));
    ReadSnapshot(in, record.input);
    record.musicVolume = in.Byte();
    record.effectsVolume = in.Byte();
    const std::uint8_t muted = in.Byte();
    const std::uint8_t end = in.Byte();
    record.timePlayed = in.Float();
    record.health = in.Float();
    record.finalHash = in.Fixed(8);
    // Must come before end is cast to MatchEnd. Times that are not finite are refused because
    // IsBetterRun could not order them.
    if (!in.Failed() && (record.musicVolume > 100 || record.effectsVolume > 100 || muted > 3 ||
                         end > static_cast<std::uint8_t>(MatchEnd::Left) ||
                         !std::isfinite(record.timePlayed) || !std::isfinite(record.health)))
        in.Fail("it is damaged: its volumes or its outcome are out of range");
    if (!in.Failed())
    {
        // Parses the state into a scratch engine only to learn whether it can be read; the record
        // keeps the text, which MatchTape::Begin loads into the shared generator.
        std::istringstream text(record.generator);
        std::mt19937_64 generator;
        if (!(text >> generator))
            in.Fail("it is damaged: its generator state is no generator's");
    }
    record.muted = (muted & 1) != 0;
    record.startCard = (muted & 2) != 0;
    record.end = static_cast<MatchEnd>(end);
    // A frame takes at least its tag byte, a change two bytes, a checkpoint nine.
    const std::uint64_t frameCount = in.Count("frames", RecordFormat::maxFrames, 1);
    const std::uint64_t changeCount = in.Count("key changes", std::uint64_t{RecordFormat::maxFrames} * 4, 2);
    const std::uint64_t checkpointCount = in.Count("checkpoints", RecordFormat::maxFrames, 9);
    // Has to come before the reserves: only counts that fit the bytes left get that far.
    if (in.Failed())
        return fail(in.Fault());
    record.frames.reserve(static_cast<std::size_t>(frameCount));
    record.changes.reserve(static_cast<std::size_t>(changeCount));
    record.checkpoints.reserve(static_cast<std::size_t>(checkpointCount));

    float lastDt = 0.0f;
    std::int64_t lastTicks = 0;
    for (std::uint64_t i = 0; i < frameCount && !in.Failed(); ++i)
    {
        const std::string frameName = "frame " + std::to_string(i);
        RecordedFrame frame;
        const std::uint8_t tag = in.Byte();
        frame.focusLost = (tag & focusBit) != 0;
        frame.quit = (tag & quitBit) != 0;
        frame.dt = lastDt;
        if ((tag & 3) == tickTime)
        {
            const std::uint64_t step = in.Varint();
            // Bounds one step to 10000000 ticks either way, so the sum stays far from overflow.
            // Real steps are smaller: 0.25 s is 2500000 ticks, or 5000000 zigzagged.
            if (step > 2 * 10000000ull)
                in.Fail("it is damaged: " + frameName + " has a frame time beyond the step cap");
            else
                lastTicks += UnZigZag(step);
            frame.dt = TicksToSeconds(lastTicks);
        }
        else if ((tag & 3) == floatTime)
            frame.dt = in.Float();
        else if ((tag & 3) != sameTime)
            in.Fail("it is damaged: " + frameName + " has an unknown tag");
        // Covers all three ways of writing a time, and the negated form also catches a NaN among
        // the floats.
        if (!in.Failed() && !(frame.dt >= 0.0f && frame.dt <= RecordFormat::maxFrameTime))
            in.Fail("it is damaged: " + frameName + " has a frame time of " + std::to_string(frame.dt) +
                    " s, outside 0 to " + std::to_string(RecordFormat::maxFrameTime) + " s");
        lastDt = frame.dt;
        std::uint64_t changes = tag >> 4;
        if (changes == manyChanges)
            changes = in.Varint();
        // The subtraction cannot wrap, since this test keeps the list from growing past
        // changeCount.
        if (changes > changeCount - record.changes.size())
            in.Fail("it is damaged: " + frameName + " has more key changes than the replay claims");
        for (std::uint64_t c = 0; c < changes && !in.Failed(); ++c)
        {
            KeyChange change;
            change.key = in.Byte();
            const std::uint8_t flags = in.Byte();
            change.holder = flags & 3;
            change.down = (flags & 4) != 0;
            change.byPlayer = (flags & 8) != 0;
            // Two bits can hold holder 3, but there are only holders 0 to 2. The high four flag
            // bits must be zero.
            if (!in.Failed() && (change.key >= keyCount || change.holder >= holderCount || (flags >> 4) != 0))
                in.Fail("it is damaged: " + frameName + " names a key the game has not");
            record.changes.push_back(change);
        }
        frame.changeCount = static_cast<std::uint32_t>(changes);
        record.frames.push_back(frame);
    }
    // Too many changes were caught frame by frame; this catches too few.
    if (!in.Failed() && record.changes.size() != changeCount)
        in.Fail("it is damaged: its frames hold " + std::to_string(record.changes.size()) +
                " key changes, not the " + std::to_string(changeCount) + " it claims");
    std::uint64_t lastFrame = 0;
    for (std::uint64_t i = 0; i < checkpointCount && !in.Failed(); ++i)
    {
        Checkpoint checkpoint;
        const std::uint64_t frame = lastFrame + in.Varint();
        checkpoint.hash = in.Fixed(8);
        // A step of zero is allowed for the first checkpoint alone, where it means frame 0; later
        // it would repeat a frame.
        if (!in.Failed() && (frame >= frameCount || (i > 0 && frame == lastFrame)))
            in.Fail("it is damaged: checkpoint " + std::to_string(i) + " is at no frame of the match");
        checkpoint.frame = static_cast<std::uint32_t>(frame);
        lastFrame = frame;
        record.checkpoints.push_back(checkpoint);
    }
    // The size and checksum can be right while the counts leave bytes unread, so the end is tested
    // too.
    if (!in.Failed() && in.Left() != 0)
        in.Fail("it is damaged: " + std::to_string(in.Left()) + " bytes follow its last checkpoint");
    if (in.Failed())
        return fail(in.Fault());
    return reading;
}

RecordReading ReadRecordFile(const std::string& path)
{
    RecordReading reading;
    const auto fail = [&](const std::string& why)
    {
        reading.fault = why;
        return reading;
    };
    // c_str would end at the zero byte, and open would then take a different, shorter name.
    if (path.find('\0') != std::string::npos)
        return fail("its name holds a zero byte");
    // O_NONBLOCK: a FIFO must be refused, not waited on for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return fail(errno == ENOENT ? "there is no such file" : SystemReason());
    struct stat status = {};
    std::string bytes;
    std::string fault;
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the name is moved meanwhile. Each branch sets fault instead of returning, which lets the
    // single close below serve them all.
    if (::fstat(descriptor, &status) != 0)
        fault = SystemReason();
    else if (S_ISDIR(status.st_mode))
        fault = "it is a folder";
    else if (S_ISFIFO(status.st_mode))
        fault = "it is a FIFO";
    else if (!S_ISREG(status.st_mode))
        fault = "it is no regular file";
    else if (static_cast<std::uintmax_t>(status.st_size) > RecordFormat::maxBytes)
        fault = "it holds " + std::to_string(status.st_size) + " bytes, more than any replay (" +
                std::to_string(RecordFormat::maxBytes) + ")";
    else
        fault = ReadFromStart(descriptor, static_cast<std::size_t>(status.st_size), bytes);
    ::close(descriptor);
    if (!fault.empty())
        return fail(fault);
    return DecodeRecord(bytes);
}

std::string PlayableHere(const MatchRecord& record, const std::string& gameVersion,
                         std::uint64_t dataFingerprint)
{
    // Versions must match exactly, since a change in the game's rules could make the same input
    // play out differently. This is told first, as it is the plainer reason.
    if (record.gameVersion != gameVersion)
        return "it was recorded by Velm Tovrin " + ShownWord(record.gameVersion) + "; this is " + gameVersion;
    if (record.dataFingerprint != dataFingerprint)
        return "it was played with other data files (fingerprint " + Hex(record.dataFingerprint) +
               "; these are " + Hex(dataFingerprint) + ")";
    return {};
}

// Left ranks the same as Lost. Runs equal in all three respects give false both ways, which a sort
// or a search for the best relies on.
bool IsBetterRun(const MatchRecord& a, const MatchRecord& b)
{
    const bool aWon = a.end == MatchEnd::Won;
    const bool bWon = b.end == MatchEnd::Won;
    if (aWon != bWon)
        return aWon;
    if (a.timePlayed != b.timePlayed)
        return a.timePlayed > b.timePlayed;
    return a.health > b.health;
}

} // namespace Orvane
