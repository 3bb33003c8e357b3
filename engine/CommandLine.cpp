/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, stopping at the
 * first word it cannot use, and holds the usage text.
 */
#include "engine/CommandLine.h"

namespace Orvane
{

const char* const commandLineUsage =
    "Usage: velm-tovrin [--fullscreen | --windowed] [--replay FILE] [--help]\n"
    "  -f, --fullscreen  start in fullscreen (F11 or Alt+Enter switches)\n"
    "  -w, --windowed    start in a window\n"
    "  --replay FILE     watch a recorded match (Space pauses, Escape quits)\n"
    "  -h, --help        print this and quit\n"
    "Without either, the game starts as it was left. Its settings live in\n"
    "$XDG_CONFIG_HOME/velm-tovrin/settings.ini (~/.config/velm-tovrin/settings.ini);\n"
    "delete that file to go back to the defaults. The last 10 matches and the best\n"
    "run are kept in $XDG_STATE_HOME/velm-tovrin/replays (~/.local/state/...).\n";

CommandLine ReadCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i)
    {
        // A null argument is read as an empty word, which ends as an unknown option.
        const std::string word = argv[i] != nullptr ? argv[i] : "";
        if (word == "--fullscreen" || word == "-f")
        {
            // Setting one flag clears the other, so the two are never both true and the later word
            // wins.
            line.fullscreen = true;
            line.windowed = false;
        }
        else if (word == "--windowed" || word == "-w")
        {
            line.windowed = true;
            line.fullscreen = false;
        }
        else if (word == "--help" || word == "-h")
            line.help = true;
        else if (word == "--replay" && i + 1 < argc && argv[i + 1] != nullptr)
            line.replay = argv[++i];
        else if (word == "--replay")
        {
            // Reached when nothing follows --replay. Whatever does follow is taken as the file,
            // even if it looks like an option: "--replay --help" names a file "--help".
            line.error = "--replay needs the file of a match";
            break;
        }
        else
        {
            line.error = "unknown option '" + word + "'";
            break;
        }
    }
    return line;
}

} // namespace Orvane
