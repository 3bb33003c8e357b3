#pragma once

#include <istream>
#include <string>
#include <vector>

namespace Orvane
{

// What an animation command does; Animation::CommandType is this type.
enum class AnimationCommandType
{
    PlayFrame = 0,
    Loop = 1,
    End = 2
};

// The plain description of an animation file (".anm"): its commands in file order and
// every fault met on the way. Reading needs no GL and always ends.
struct AnimationScript
{
    struct Command
    {
        AnimationCommandType type = AnimationCommandType::End;
        int frame = 0;         // PlayFrame: frame number in the sprite's frame list
        float duration = 0.0f; // PlayFrame: seconds the frame is shown
        int target = 0;        // Loop: index of the command to go on with
    };

    // Reads the words of text. path only appears in the error lines. Besides unknown
    // words and bad numbers, errors names the shapes that cannot play as written: no
    // command, a first command that is not a PlayFrame, a Loop past the command list, and
    // a PlayFrame as the last command.
    static AnimationScript Read(std::istream& text, const std::string& path);

    std::vector<Command> commands;
    std::vector<std::string> errors;
};

} // namespace Orvane
