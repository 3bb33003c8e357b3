#include "engine/CommandLine.h"

namespace Orvane
{

const char* const commandLineUsage = "Usage: velm-tovrin [--fullscreen] [--help]\n"
                                     "  -f, --fullscreen  start in fullscreen (F11 or Alt+Enter switches)\n"
                                     "  -h, --help        print this and quit\n";

CommandLine ReadCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i)
    {
        const std::string word = argv[i] != nullptr ? argv[i] : "";
        if (word == "--fullscreen" || word == "-f")
            line.fullscreen = true;
        else if (word == "--help" || word == "-h")
            line.help = true;
        else
        {
            line.error = "unknown option '" + word + "'";
            break;
        }
    }
    return line;
}

} // namespace Orvane
