// Feeds arbitrary bytes to the match record's reader twice: as they are, and with their size
// and checksum made right, so the fuzzer reaches the frames behind the checksum as a record
// made on purpose would. A record read must hold what a replay relies on.
#include "engine/MatchRecord.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const bool resealed : {false, true})
    {
        if (resealed && bytes.size() >= 22)
        {
            for (int i = 0; i < 4; ++i)
                bytes[10 + static_cast<std::size_t>(i)] = static_cast<char>(bytes.size() >> (8 * i));
            const std::uint64_t sum =
                Orvane::RecordChecksum(std::string_view(bytes).substr(0, bytes.size() - 8));
            for (int i = 0; i < 8; ++i)
                bytes[bytes.size() - 8 + static_cast<std::size_t>(i)] = static_cast<char>(sum >> (8 * i));
        }
        const Orvane::RecordReading read = Orvane::DecodeRecord(bytes);
        if (!read.fault.empty())
            continue;
        const Orvane::MatchRecord& record = read.record;
        std::size_t changes = 0;
        for (const Orvane::RecordedFrame& frame : record.frames)
        {
            if (!(frame.dt >= 0.0f && frame.dt <= Orvane::RecordFormat::maxFrameTime))
                std::abort();
            changes += frame.changeCount;
        }
        if (changes != record.changes.size() || record.frames.size() > Orvane::RecordFormat::maxFrames)
            std::abort();
        for (const Orvane::Checkpoint& checkpoint : record.checkpoints)
            if (checkpoint.frame >= record.frames.size())
                std::abort();
        // What was read writes a record that reads back to the same.
        const std::string written = Orvane::EncodeRecord(record);
        const Orvane::RecordReading again = Orvane::DecodeRecord(written);
        if (!again.fault.empty() || Orvane::EncodeRecord(again.record) != written)
            std::abort();
    }
    return 0;
}
