#pragma once

#include <string>

namespace Orvane
{

// What the player asked for when starting the game.
struct CommandLine
{
    bool fullscreen = false; // start in fullscreen, whatever was remembered
    bool windowed = false;   // start in a window, whatever was remembered
    bool help = false;       // print the usage and do not start
    std::string replay;      // a match record to play back; empty for none
    std::string error;       // why the words could not be understood; empty when they could
};

// Reads the words after the program's name: --fullscreen (-f), --windowed (-w), --help (-h)
// and --replay FILE, in any order, each any number of times; of --fullscreen and --windowed,
// and of the files, the last one given counts. The first other word stops the reading with an error naming
// it.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// The usage text the game prints for --help and after an error, ending with a newline.
extern const char* const commandLineUsage;

} // namespace Orvane
