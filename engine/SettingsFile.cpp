#include "engine/SettingsFile.h"

#include "engine/DataFile.h"
#include "engine/WholeFile.h"

#include <ini.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Orvane
{

bool operator==(const Settings& a, const Settings& b)
{
    return a.musicVolume == b.musicVolume && a.effectsVolume == b.effectsVolume && a.muted == b.muted &&
           a.fullscreen == b.fullscreen && a.pauseOnFocusLoss == b.pauseOnFocusLoss;
}

bool operator!=(const Settings& a, const Settings& b)
{
    return !(a == b);
}

namespace
{

// Whether the line is a section's name followed by more than a comment: "[sound] muted = 1".
bool TextAfterSection(std::string_view line)
{
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] != '[')
        return false;
    const std::size_t close = line.find(']', start);
    if (close == std::string_view::npos)
        return false; // the parser names that line itself
    const std::size_t rest = line.find_first_not_of(" \t", close + 1);
    return rest != std::string_view::npos && line[rest] != ';' && line[rest] != '#';
}

// The file's text handed to the parser a line at a time, so that every line the parser
// sees is the file's line of that number. A line the parser could not take whole (too long
// for its buffer, or holding a zero byte that would end it early) is handed over empty and
// counted as damaged here.
struct LineSource
{
    std::string_view text;
    std::size_t at = 0;
    int line = 0;
    int firstDamaged = 0;
    std::string firstDamage;
    int damagedLines = 0;

    void Damaged(int where, std::string what)
    {
        ++damagedLines;
        if (firstDamaged == 0 || where < firstDamaged)
        {
            firstDamaged = where;
            firstDamage = std::move(what);
        }
    }

    static char* Next(char* buffer, int size, void* self)
    {
        auto& source = *static_cast<LineSource*>(self);
        if (source.at >= source.text.size() || size < 2)
            return nullptr;
        ++source.line;
        // A line ends in LF, CR LF or, as old editors write it, CR alone.
        const std::size_t end = std::min(source.text.find_first_of("\r\n", source.at), source.text.size());
        std::string_view line = source.text.substr(source.at, end - source.at);
        source.at = end + 1;
        if (end + 1 < source.text.size() && source.text[end] == '\r' && source.text[end + 1] == '\n')
            ++source.at;
        const auto room = static_cast<std::size_t>(size - 2); // the newline and the final zero
        if (line.size() > room)
        {
            source.Damaged(source.line, "a line of " + std::to_string(line.size()) + " bytes");
            line = {};
        }
        else if (line.find('\0') != std::string_view::npos)
        {
            source.Damaged(source.line, "binary bytes");
            line = {};
        }
        else if (TextAfterSection(line))
            // The parser would take the section and drop the rest without a word.
            source.Damaged(source.line, ShownWord(line) + " has more than a section's name");
        // An emptied line has no bytes to copy, and memcpy must not be given its null start.
        if (!line.empty())
            std::memcpy(buffer, line.data(), line.size());
        buffer[line.size()] = '\n';
        buffer[line.size() + 1] = '\0';
        return buffer;
    }
};

std::optional<int> Percent(const char* value)
{
    const char* last = value + std::strlen(value);
    int number = 0;
    const auto [end, fault] = std::from_chars(value, last, number);
    if (fault != std::errc() || end != last || number < 0 || number > 100)
        return std::nullopt;
    return number;
}

std::optional<bool> Switch(const char* value)
{
    std::string word(value);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    if (word == "true" || word == "yes" || word == "on" || word == "1")
        return true;
    if (word == "false" || word == "no" || word == "off" || word == "0")
        return false;
    return std::nullopt;
}

struct Reading
{
    LineSource source;
    const IniTake* take = nullptr;
};

int TakeEntry(void* user, const char* section, const char* name, const char* value)
{
    auto& reading = *static_cast<Reading*>(user);
    std::string damage = (*reading.take)(section, name, value);
    if (!damage.empty())
        reading.source.Damaged(reading.source.line, std::move(damage));
    // Going on keeps every other line of the file.
    return 1;
}

// What is wrong with a setting's value, or "" when it was taken.
std::string TakeSetting(Settings& settings, std::string_view where, std::string_view key, const char* value)
{
    const std::string name(key);
    const auto percent = [&](int& setting)
    {
        if (const auto number = Percent(value))
            setting = *number;
        else
            return name + " = " + ShownWord(value) + " is no whole number from 0 to 100";
        return std::string();
    };
    const auto flag = [&](bool& setting)
    {
        if (const auto on = Switch(value))
            setting = *on;
        else
            return name + " = " + ShownWord(value) + " is neither true nor false";
        return std::string();
    };
    if (where == "sound" && key == "music_volume")
        return percent(settings.musicVolume);
    if (where == "sound" && key == "effects_volume")
        return percent(settings.effectsVolume);
    if (where == "sound" && key == "muted")
        return flag(settings.muted);
    if (where == "window" && key == "fullscreen")
        return flag(settings.fullscreen);
    if (where == "window" && key == "pause_on_focus_loss")
        return flag(settings.pauseOnFocusLoss);
    return "unknown setting " + ShownWord(std::string(where) + "." + name);
}

// Where the file really is: its own path, or the regular file a link there points at, as a
// dotfile manager keeps it. A link to anything else is a fault: the game neither reads nor
// replaces what it cannot tell is a settings file.
struct Place
{
    std::string path;
    std::string fault;
};

Place Resolved(const std::string& path)
{
    struct stat status = {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return {path, {}};
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error)
        return {path, "it is a link to nothing that can be read (" + error.message() + ")"};
    struct stat targetStatus = {};
    if (::stat(target.c_str(), &targetStatus) != 0 || !S_ISREG(targetStatus.st_mode))
        return {path, "it is a link to " + Printable(target.string()) + ", which is no regular file"};
    return {target.string(), {}};
}

// The lock every game holds on the file's folder from before it reads the file for a write
// until its new file is in place, so two games never write at once and a temporary file found
// while holding it is one a write that was killed left behind. A folder that cannot be opened
// is not locked.
class FolderLock
{
public:
    // wait: how long another game's write is waited for; one that takes longer is stopped
    // (in a debugger, say), and must not hold this game too.
    FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait)
        : descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (descriptor < 0)
            return;
        const auto until = std::chrono::steady_clock::now() + wait;
        while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return; // a file system without locks: written as without one
            if (std::chrono::steady_clock::now() >= until)
            {
                busy = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        locked = true;
    }
    ~FolderLock()
    {
        // Closing the folder lets go of the lock.
        if (descriptor >= 0)
            ::close(descriptor);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Locked() const { return locked; }
    // Another game held the lock for all of the wait.
    bool Busy() const { return busy; }

private:
    int descriptor;
    bool locked = false;
    bool busy = false;
};

// The name a temporary file of the file's write gets: ".settings.ini.XXXXXX".
std::string TemporaryPrefix(const std::filesystem::path& file)
{
    return "." + file.filename().string() + ".";
}

// Removes the temporary files of writes that were killed; only to be called holding the lock.
void RemoveTemporaries(const std::filesystem::path& file)
{
    const std::string prefix = TemporaryPrefix(file);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error))
    {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            ::unlink(entry.path().c_str());
    }
}

} // namespace

std::string SettingsFile::DefaultPath()
{
    const std::string folder = XdgGameFolder("XDG_CONFIG_HOME", ".config");
    return folder.empty() ? folder : (std::filesystem::path(folder) / "settings.ini").string();
}

SettingsFile::SettingsFile(std::string path_) : path(std::move(path_)) {}

IniReading ReadIniFile(const std::string& path, std::size_t maxSize, const IniTake& take)
{
    IniReading result;
    const auto refuse = [&](const std::string& why)
    {
        result.refused = why;
        return result;
    };
    // Not through a link: a caller that follows one hands over the path it resolved to. O_NONBLOCK
    // keeps a FIFO from waiting for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
    {
        if (errno == ENOENT)
            return result;
        return refuse(errno == ELOOP ? "it is a link" : SystemReason());
    }
    struct stat status = {};
    std::string text;
    std::string fault;
    bool cut = false;
    if (::fstat(descriptor, &status) != 0)
        fault = SystemReason();
    else if (S_ISDIR(status.st_mode))
        fault = "it is a folder";
    else if (!S_ISREG(status.st_mode))
        fault = "it is no regular file";
    else
    {
        // Never more than the size seen, even if the file grows while it is read, and never
        // more than maxSize: the settings at the top of a file that goes on for gigabytes are
        // still read, in bounded time.
        fault = ReadFromStart(
            descriptor, static_cast<std::size_t>(std::min<std::uintmax_t>(status.st_size, maxSize)), text);
        cut = static_cast<std::uintmax_t>(status.st_size) > maxSize;
        // The line the cut runs through is not read at all: its first half could be a
        // setting of another value.
        if (cut)
            text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    }
    ::close(descriptor);
    if (!fault.empty())
        return refuse(fault);

    result.found = true;
    Reading reading;
    reading.source.text = text;
    reading.take = &take;
    // An indented line is a setting of its own, as a player who lines up a hand-edited file
    // means it, not the continuation of the line above (the library's default).
    ini_allow_multiline = false;
    const int syntaxError = ini_parse_stream(&LineSource::Next, &reading.source, &TakeEntry, &reading);
    if (syntaxError > 0)
        reading.source.Damaged(syntaxError, "not a setting");
    if (cut)
        reading.source.Damaged(reading.source.line + 1,
                               "the file goes on past " + std::to_string(maxSize) +
                                   " bytes, more than a file of the game's ever holds; the rest is not read");
    const LineSource& source = reading.source;
    result.damagedLines = source.damagedLines;
    result.firstDamaged = source.firstDamaged;
    result.firstDamage = source.firstDamage;
    return result;
}

std::string IniReading::Damage() const
{
    // inih reports only its first line it could not read; others of that kind are not counted.
    const int others = damagedLines - 1;
    return "line " + std::to_string(firstDamaged) + ": " + firstDamage +
           (others > 0 ? " (and " + std::to_string(others) + " more damaged lines)" : "");
}

SettingsFile::ReadResult SettingsFile::Read() const
{
    ReadResult result;
    if (path.empty())
        return result;
    const std::string shownPath = Printable(path);
    // The resolved path holds no link: one put there since is not followed.
    const Place place = Resolved(path);
    IniReading read;
    if (!place.fault.empty())
        read.refused = place.fault;
    else
        read = ReadIniFile(place.path, maxSize,
                           [&result](std::string_view section, std::string_view name, const char* value)
                           { return TakeSetting(result.settings, section, name, value); });
    if (!read.refused.empty())
    {
        result.settings = Settings{};
        result.refused = read.refused;
        result.problem = "Settings " + shownPath + " not read: " + read.refused + "; the defaults are used";
    }
    else if (read.damagedLines > 0)
        result.problem =
            "Settings " + shownPath + " " + read.Damage() + "; what is damaged keeps its default";
    return result;
}

std::string SettingsFile::Text(const Settings& settings)
{
    const auto flag = [](bool on) { return on ? "true" : "false"; };
    return "# Velm Tovrin's settings, written by the game. Delete this file for the defaults.\n"
           "[sound]\n"
           "music_volume = " +
           std::to_string(settings.musicVolume) +
           "\n"
           "effects_volume = " +
           std::to_string(settings.effectsVolume) +
           "\n"
           "muted = " +
           flag(settings.muted) +
           "\n"
           "\n"
           "[window]\n"
           "fullscreen = " +
           flag(settings.fullscreen) +
           "\n"
           "pause_on_focus_loss = " +
           flag(settings.pauseOnFocusLoss) + "\n";
}

std::string SettingsFile::Store(const std::function<Settings(const Settings&)>& make,
                                const StepHook& atStep) const
{
    if (path.empty())
        return "neither XDG_CONFIG_HOME nor HOME is set";
    const Place place = Resolved(path);
    if (!place.fault.empty())
        return "cannot write " + Printable(path) + ": " + place.fault;
    // Through a link, the file it points at is replaced, in its own folder, and the link stays.
    const std::filesystem::path target(place.path);
    const std::filesystem::path folder = target.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return "cannot make the folder " + Printable(folder.string()) + ": " + error.message();

    const FolderLock lock(folder, std::chrono::seconds(2));
    if (lock.Busy())
        return "cannot write " + Printable(path) + ": another game has been writing it for seconds";
    if (lock.Locked())
        RemoveTemporaries(target);
    // What the file holds now, which another game may have changed since this one read it.
    const ReadResult now = SettingsFile(place.path).Read();
    if (!now.refused.empty())
        return "cannot write " + Printable(path) + ", which the game could not read (" + now.refused +
               "): it is kept as it is";

    return WriteWholeFile(target.string(), Text(make(now.settings)), atStep);
}

std::string SettingsFile::Write(const Settings& settings, const StepHook& atStep) const
{
    return Store([&](const Settings&) { return settings; }, atStep);
}

std::string SettingsFile::WriteChanges(const Settings& base, const Settings& mine,
                                       const StepHook& atStep) const
{
    return Store(
        [&](const Settings& now)
        {
            Settings merged = now;
            if (mine.musicVolume != base.musicVolume)
                merged.musicVolume = mine.musicVolume;
            if (mine.effectsVolume != base.effectsVolume)
                merged.effectsVolume = mine.effectsVolume;
            if (mine.muted != base.muted)
                merged.muted = mine.muted;
            if (mine.fullscreen != base.fullscreen)
                merged.fullscreen = mine.fullscreen;
            if (mine.pauseOnFocusLoss != base.pauseOnFocusLoss)
                merged.pauseOnFocusLoss = mine.pauseOnFocusLoss;
            return merged;
        },
        atStep);
}

void SettingsFile::RemoveLeftovers() const
{
    if (path.empty())
        return;
    // Beside the path and, through a link, beside the file it points at, where this game's
    // writes go.
    std::vector<std::filesystem::path> files{path};
    if (const Place place = Resolved(path); place.fault.empty() && place.path != path)
        files.emplace_back(place.path);
    for (const std::filesystem::path& file : files)
    {
        // Not waited for: a game writing now removes them itself.
        const FolderLock lock(file.parent_path(), std::chrono::milliseconds(0));
        if (lock.Locked())
            RemoveTemporaries(file);
    }
}

} // namespace Orvane
