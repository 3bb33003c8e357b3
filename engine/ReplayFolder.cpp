/*
 * Keeps encoded matches in one folder and hashes data files into a single number. Keep writes the
 * new match first, then prunes through Matches, and only then weighs the record against the best
 * run, so a failed match write leaves the older files alone. The folder is read afresh on each
 * call; the object holds nothing but its path.
 */
#include "engine/ReplayFolder.h"

#include "engine/DataFile.h"
#include "engine/MatchRecord.h"
#include "engine/WholeFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Orvane
{

namespace
{
constexpr const char* matchPrefix = "match-";
constexpr const char* extension = ".velmreplay";
} // namespace

std::string ReplayFolder::DefaultPath()
{
    const std::string folder = XdgGameFolder("XDG_STATE_HOME", ".local/state");
    return folder.empty() ? folder : (std::filesystem::path(folder) / "replays").string();
}

ReplayFolder::ReplayFolder(std::string path_) : path(std::move(path_)) {}

std::vector<std::string> ReplayFolder::Matches() const
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        // The best run lacks the prefix, so it is never listed and pruning cannot remove it. The
        // size test keeps the subtraction below from wrapping.
        if (name.rfind(matchPrefix, 0) == 0 && name.size() > std::char_traits<char>::length(extension) &&
            name.compare(name.size() - std::char_traits<char>::length(extension), std::string::npos,
                         extension) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReplayFolder::Keep(const MatchRecord& record, const std::string& stamp) const
{
    if (path.empty())
        return "neither XDG_STATE_HOME nor HOME is set";
    const std::filesystem::path folder(path);
    const std::string bytes = EncodeRecord(record);
    if (std::string fault = WriteWholeFile((folder / (matchPrefix + stamp + extension)).string(), bytes);
        !fault.empty())
        return fault;
    const std::vector<std::string> matches = Matches();
    // Adding to i avoids an unsigned wrap: 12 matches remove indices 0 and 1, while with 4 the
    // loop never runs, where 4 - kept would be huge.
    for (std::size_t i = 0; i + kept < matches.size(); ++i)
    {
        std::error_code ignored;
        std::filesystem::remove(folder / matches[i], ignored);
    }
    if (record.end == MatchEnd::Left)
        return {};
    const std::string bestPath = (folder / bestName).string();
    std::error_code error;
    // The link itself is examined, so a dangling link counts as present and is not taken for a
    // missing best run.
    if (std::filesystem::symlink_status(bestPath, error).type() != std::filesystem::file_type::not_found)
    {
        const RecordReading best = ReadRecordFile(bestPath);
        if (!best.fault.empty())
            return "the best run " + Printable(bestPath) +
                   " is kept as it is, for it cannot be read: " + best.fault;
        if (!IsBetterRun(record, best.record))
            return {};
    }
    return WriteWholeFile(bestPath, bytes);
}

std::uint64_t DataFingerprint(const std::vector<std::string>& folders)
{
    std::vector<std::filesystem::path> files;
    for (const std::string& folder : folders)
    {
        std::error_code error;
        const auto options = std::filesystem::directory_options::follow_directory_symlink;
        for (std::filesystem::recursive_directory_iterator it(folder, options, error), end;
             !error && it != end; it.increment(error))
            if (it->is_regular_file(error))
                files.push_back(it->path());
    }
    // Directory iteration has no set order; sorting makes the hash repeatable.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = fnv1aStart;
    for (const std::filesystem::path& file : files)
    {
        DataFile data = DataFile::Open(file);
        std::string bytes;
        // A file that cannot be read still counts, through its path and this fixed text.
        if (!data.IsOpen() || !data.ReadAll(bytes))
            bytes = "(unreadable)";
        hash = Fnv1a(file.generic_string(), hash);
        // The explicit length matters: from the bare literal the view would be empty and nothing
        // would separate path from size.
        hash = Fnv1a(std::string_view("\0", 1), hash);
        hash = Fnv1a(std::to_string(bytes.size()), hash);
        hash = Fnv1a(bytes, hash);
    }
    return hash;
}

} // namespace Orvane
