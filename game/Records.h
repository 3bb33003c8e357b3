#pragma once

#include "engine/SettingsFile.h"
#include "game/RunFigures.h"

#include <string>

// The player's best runs, kept from one game to the next.
struct Records
{
    float bestTime = 0.0f; // seconds lasted, the longest run; 0 when none is kept
    int mostSlimes = 0;    // slimes defeated in one run

    bool operator==(const Records& other) const
    {
        return bestTime == other.bestTime && mostSlimes == other.mostSlimes;
    }
};

// What a finished run makes of the records: the records kept from now on, and which of them
// the run beat.
struct RecordsAfterRun
{
    Records records;
    bool newBestTime = false;
    bool newMostSlimes = false;
};
RecordsAfterRun Compare(const Records& kept, const RunFigures& run);

// The records file, an INI file read and written exactly as the settings file is
// (Orvane::ReadIniFile, Orvane::WriteWholeFile):
//
//   [records]
//   best_time = 42.5
//   most_slimes = 31
//
// A damaged line costs only its own record and is named in the read's problem line; a file
// that could not be read at all is never written over.
class RecordsFile
{
public:
    static constexpr std::size_t maxSize = Orvane::SettingsFile::maxSize;

    // $XDG_DATA_HOME/velm-tovrin/records.ini, or ~/.local/share/velm-tovrin/records.ini when
    // that is unset or not an absolute path; empty when neither it nor HOME says where.
    static std::string DefaultPath();

    explicit RecordsFile(std::string path);
    const std::string& GetPath() const { return path; }

    struct ReadResult
    {
        Records records;
        // Empty when the file was read whole or is not there; otherwise one line for the log.
        std::string problem;
        // False when the file is there but could not be read: it must not be written over.
        bool writable = true;
    };
    ReadResult Read() const;
    // Returns "" on success, or why the file could not be written (the old one then stays).
    std::string Write(const Records& records, const Orvane::SettingsFile::StepHook& atStep = {}) const;
    static std::string Text(const Records& records);

private:
    std::string path;
};
