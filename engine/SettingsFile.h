#pragma once

#include "engine/WholeFile.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Orvane
{

// What the player chose and the game remembers from one run to the next.
struct Settings
{
    int musicVolume = 100;   // percent of the mastered level, 0 to 100
    int effectsVolume = 100; // the same for the sound effects
    bool muted = false;
    bool fullscreen = false;
    // Whether a window that loses the focus pauses the match; off for a player who watches
    // something beside the game. A minimised or hidden window pauses it either way.
    bool pauseOnFocusLoss = true;
};

bool operator==(const Settings& a, const Settings& b);
bool operator!=(const Settings& a, const Settings& b);

// The player's settings file, an INI file read with inih:
//
//   [sound]
//   music_volume = 70
//   effects_volume = 100
//   muted = false
//   [window]
//   fullscreen = true
//   pause_on_focus_loss = true
//
// Reading never fails: whatever the file holds, each setting is either read or keeps its
// default, and what was wrong is said in one line. Writing is all or nothing: the new text
// goes to a file beside the old, is flushed to the disk and then renamed over it, so a crash
// at any moment leaves either the old file or the new one whole. A file that is there but
// cannot be read is never written over. The path may be a link to a regular file, as dotfile
// managers keep one: it is read through, and a write replaces the file it points at and
// keeps the link. Games that share the file write one at a time, holding a lock on the
// folder, and each writes only what it changed over what the file holds then.
class SettingsFile
{
public:
    // Far above what the game writes (under 200 bytes); of a bigger file only the whole lines
    // within the first maxSize bytes are read.
    static constexpr std::size_t maxSize = 64 * 1024;

    // Where the player's settings live: $XDG_CONFIG_HOME/velm-tovrin/settings.ini, or
    // ~/.config/velm-tovrin/settings.ini when that is unset or not an absolute path. Empty
    // when neither it nor HOME says where: the game then remembers nothing.
    static std::string DefaultPath();

    explicit SettingsFile(std::string path);
    const std::string& GetPath() const { return path; }

    struct ReadResult
    {
        Settings settings;
        // Empty when the file was read whole or is not there; otherwise one line for the log
        // naming the file and the first damaged line, or why the file was not read.
        std::string problem;
        // Why the file, though there, was not read at all (no permission, no regular file, a
        // link to none); empty when it was read, even in part, or is not there.
        std::string refused;
    };
    // Reads the file, or the regular file a link there points at. It is opened without
    // following a further link and without waiting, and only a regular file is handed to the
    // parser, at most maxSize bytes of it.
    ReadResult Read() const;

    using WriteStep = Orvane::WriteStep;
    using StepHook = WriteStepHook;
    // Writes the settings, making the folder when it is missing. Returns an empty string on
    // success, or why the file could not be written (the old one then stays as it was): among
    // others, that it is there and cannot be read.
    std::string Write(const Settings& settings, const StepHook& atStep = {}) const;
    // Writes, over what the file holds at that moment, each setting in which `mine` differs
    // from `base` (what this game last read or wrote): a change another game made meanwhile
    // stays. Returns as Write does.
    std::string WriteChanges(const Settings& base, const Settings& mine, const StepHook& atStep = {}) const;
    // Removes the temporary files that writes killed halfway left beside the file. One that
    // another game is writing now is left alone: every write holds the folder's lock.
    void RemoveLeftovers() const;

    // The text Write puts in the file.
    static std::string Text(const Settings& settings);

private:
    // Write's steps under the folder's lock: make gives the settings to write from what the
    // file holds now.
    std::string Store(const std::function<Settings(const Settings&)>& make, const StepHook& atStep) const;

    std::string path;
};

// The reading every INI file the game keeps for the player goes through (the settings, the
// records), so each is read alike; WriteWholeFile (engine/WholeFile.h) writes them.

// Takes one `name = value` of the file's [section]; answers "" when it took it, or what is
// wrong with it, which costs that line alone.
using IniTake =
    std::function<std::string(std::string_view section, std::string_view name, const char* value)>;
struct IniReading
{
    bool found = false;  // the file was there and read
    std::string refused; // why the file was not read at all (a link, no regular file, ...)
    int damagedLines = 0;
    int firstDamaged = 0; // the first damaged line's number
    std::string firstDamage;
    // "line <n>: <what> (and <k> more damaged lines)".
    std::string Damage() const;
};
// Reads an INI file as SettingsFile::Read does: without following a link and without
// waiting, only a regular file, only the whole lines within its first maxSize bytes, a line
// at a time; every entry goes to take. A missing file is no fault (found stays false).
IniReading ReadIniFile(const std::string& path, std::size_t maxSize, const IniTake& take);

} // namespace Orvane
