#pragma once

#include "engine/MatchRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane
{

// Where the player's matches are kept: the last `kept` of them as match-<time>.velmreplay,
// and the best decided run as best.velmreplay. Every file is written whole or not at all, and
// a best file that cannot be read is never written over.
class ReplayFolder
{
public:
    static constexpr std::size_t kept = 10;
    static constexpr const char* bestName = "best.velmreplay";

    // $XDG_STATE_HOME/velm-tovrin/replays, or ~/.local/state/velm-tovrin/replays when that is
    // unset or not an absolute path; empty when neither it nor HOME says where.
    static std::string DefaultPath();

    explicit ReplayFolder(std::string path);
    const std::string& GetPath() const { return path; }

    // Writes the record as the match named `stamp` (a time that sorts as the matches came),
    // removes the oldest matches beyond `kept`, and makes it the best run when it was decided
    // and beats the one kept. Returns an empty string, or why something was not written.
    std::string Keep(const MatchRecord& record, const std::string& stamp) const;
    // The match files, oldest first.
    std::vector<std::string> Matches() const;

private:
    std::string path;
};

// A fingerprint of the data the game plays with: every regular file under the folders (their
// paths relative to the working folder, sizes and bytes), folded in the order of their paths.
std::uint64_t DataFingerprint(const std::vector<std::string>& folders);

} // namespace Orvane
