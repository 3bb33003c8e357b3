#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Orvane
{

// The moments of a whole-file write, in order, for tests that stop one there.
enum class WriteStep
{
    Created,     // the new file exists beside the old, empty
    HalfWritten, // half of the bytes are in it
    Written,     // all of them
    Flushed,     // on the disk
    Renamed,     // in the old one's place
};
using WriteStepHook = std::function<void(WriteStep)>;

// The game's own folder under an XDG base folder: $VARIABLE/velm-tovrin, else
// $HOME/FALLBACK/velm-tovrin (fallback such as ".config"); empty when neither is set. A
// relative $VARIABLE is ignored: it would move with the working folder.
std::string XdgGameFolder(const char* variable, const char* fallback);

// Writes bytes as the whole of the file at path, all or nothing: they go to a new file beside
// the old one, are flushed to the disk and renamed over it, and the folder is flushed, so a
// crash at any moment leaves the old file or the new one, whole. The folder is made when it
// is missing. Returns an empty string on success, or why the file could not be written (the
// old one then stays as it was).
std::string WriteWholeFile(const std::string& path, std::string_view bytes, const WriteStepHook& atStep = {});

// What the system said of the last call that failed (errno), for a message.
std::string SystemReason();

// Reads the first `size` bytes of the open file `descriptor` into bytes, from its start
// whatever its offset, however the system splits the reads and through interruptions; fewer
// when the file ends sooner (it may shrink while it is read), never more. Returns an empty
// string, or the system's reason when a read fails (bytes then holds what came before it).
std::string ReadFromStart(int descriptor, std::size_t size, std::string& bytes);

} // namespace Orvane
