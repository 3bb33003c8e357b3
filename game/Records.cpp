/*
 * Keeps the player's best runs between games. Read passes each entry of the INI file to
 * TakeRecord, which fills the Records or returns a complaint, Compare weighs a finished run
 * against the kept records, and Write saves the text that Text builds. Times are compared and
 * stored in whole tenths, so the file and the comparison agree.
 */
#include "game/Records.h"

#include "engine/DataFile.h"
#include "engine/WholeFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

RunFigures lastRun;

RecordsAfterRun Compare(const Records& kept, const RunFigures& run)
{
    RecordsAfterRun after{kept};
    // Only what the run earned: a tie sets no new best.
    // Compared as shown, in tenths: a run shown as long as the best is no new best.
    const int tenths = run.TenthsLasted();
    // The kept time is rounded, not cut, because a decimal such as 42.3 has no exact float and a
    // product just under 423 would let a tie pass. A run of 42.57 s gives 425 tenths and does not
    // beat a kept 42.5.
    if (tenths > static_cast<int>(std::lround(kept.bestTime * 10.0f)))
    {
        // Stores the cut tenths, since Text rounds to one decimal and would write 42.57 as 42.6.
        after.records.bestTime = static_cast<float>(tenths) / 10.0f;
        after.newBestTime = true;
    }
    if (run.SlimesDefeated() > kept.mostSlimes)
    {
        after.records.mostSlimes = run.SlimesDefeated();
        after.newMostSlimes = true;
    }
    return after;
}

namespace
{
// A match lasts at most a minute; a kept time beyond any match is damage, not a record.
constexpr float longestTime = 3600.0f;
constexpr int mostSlimesEver = 1000000;

std::string TakeRecord(Records& records, std::string_view section, std::string_view name, const char* value)
{
    const std::string shown = std::string(name) + " = " + Orvane::ShownWord(value);
    if (section == "records" && name == "best_time")
    {
        char* end = nullptr;
        const float seconds = std::strtof(value, &end);
        // Catches a value without a number, trailing text as in "42.5s", and NaN, which both range
        // comparisons would let through.
        if (end == value || *end != '\0' || !std::isfinite(seconds) || seconds < 0.0f ||
            seconds > longestTime)
            return shown + " is no time in seconds";
        records.bestTime = seconds;
        return {};
    }
    if (section == "records" && name == "most_slimes")
    {
        const char* last = value + std::strlen(value);
        int count = 0;
        const auto [end, fault] = std::from_chars(value, last, count);
        // from_chars reports overflow through fault and stops at the first non-digit, so "31x"
        // leaves end short of last.
        if (fault != std::errc() || end != last || count < 0 || count > mostSlimesEver)
            return shown + " is no count of slimes";
        records.mostSlimes = count;
        return {};
    }
    return "unknown record " + Orvane::ShownWord(std::string(section) + "." + std::string(name));
}
} // namespace

std::string RecordsFile::DefaultPath()
{
    const std::string folder = Orvane::XdgGameFolder("XDG_DATA_HOME", ".local/share");
    // An empty folder is passed on as it is; joined with the file name it would become a path
    // relative to the working directory.
    return folder.empty() ? folder : (std::filesystem::path(folder) / "records.ini").string();
}

RecordsFile::RecordsFile(std::string path_) : path(std::move(path_)) {}

RecordsFile::ReadResult RecordsFile::Read() const
{
    ReadResult result;
    if (path.empty())
        return result;
    const Orvane::IniReading read =
        Orvane::ReadIniFile(path, maxSize,
                            [&result](std::string_view section, std::string_view name, const char* value)
                            { return TakeRecord(result.records, section, name, value); });
    const std::string shownPath = Orvane::Printable(path);
    if (!read.refused.empty())
    {
        // A refused file yields no partial records: whatever the callback stored is dropped.
        result.records = Records{};
        result.writable = false;
        result.problem =
            "Records " + shownPath + " not read: " + read.refused + "; they are left as they are";
    }
    else if (read.damagedLines > 0)
        result.problem = "Records " + shownPath + " " + read.Damage() + "; what is damaged is not kept";
    return result;
}

std::string RecordsFile::Text(const Records& records)
{
    char time[32];
    std::snprintf(time, sizeof(time), "%.1f", static_cast<double>(records.bestTime));
    return "# Velm Tovrin's records, written by the game. Delete this file to start afresh.\n"
           "[records]\n"
           "best_time = " +
           std::string(time) +
           "\n"
           "most_slimes = " +
           std::to_string(records.mostSlimes) + "\n";
}

// Callers must honour ReadResult::writable themselves, as only the path is checked here.
std::string RecordsFile::Write(const Records& records, const Orvane::SettingsFile::StepHook& atStep) const
{
    if (path.empty())
        return "neither XDG_DATA_HOME nor HOME is set";
    return Orvane::WriteWholeFile(path, Text(records), atStep);
}
