/*
 * Matches each argument against the exact option spellings and collects the outcome in a
 * CommandLine; nothing is printed or applied here, so acting on help or error is left to the
 * caller.
 */
#include "engine/CommandLine.h"

namespace Orvane
{

const char* const commandLineUsage =
    "Usage: velm-tovrin [--fullscreen | --windowed] [--help]\n"
    "  -f, --fullscreen  start in fullscreen (F11 or Alt+Enter switches)\n"
    "  -w, --windowed    start in a window\n"
    "  -h, --help        print this and quit\n"
    "Without either, the game starts as it was left. Its settings live in\n"
    "$XDG_CONFIG_HOME/velm-tovrin/settings.ini (~/.config/velm-tovrin/settings.ini);\n"
    "delete that file to go back to the defaults.\n";

CommandLine ReadCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i)
    {
        // A null entry becomes an empty word, because building a std::string from null is
        // undefined; it then ends as unknown option ''.
        const std::string word = argv[i] != nullptr ? argv[i] : "";
        if (word == "--fullscreen" || word == "-f")
        {
            line.fullscreen = true;
            // Clearing the opposite flag keeps both from being set: "-f -w" ends with only
            // windowed true.
            line.windowed = false;
        }
        else if (word == "--windowed" || word == "-w")
        {
            line.windowed = true;
            line.fullscreen = false;
        }
        else if (word == "--help" || word == "-h")
            line.help = true;
        else
        {
            line.error = "unknown option '" + word + "'";
            // Options read earlier stay set, so "--help --bad" returns both help and an error.
            break;
        }
    }
    return line;
}

} // namespace Orvane
