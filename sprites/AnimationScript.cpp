/*
 * Reads words into commands and collects faults rather than stopping at the first. An unknown word
 * or a command with a bad number is left out, missing arguments end the reading, and CheckShape
 * then judges the commands that were kept.
 */
#include "sprites/AnimationScript.h"

#include "sprites/WordReader.h"

namespace Orvane
{

namespace
{

void CheckShape(const AnimationScript& script, WordReader& reader, const std::string& path)
{
    const auto& commands = script.commands;
    // Leaves early because front and back below need at least one command.
    if (commands.empty())
    {
        reader.Error("No command in anm file " + path);
        return;
    }
    if (commands.front().type != AnimationCommandType::PlayFrame)
        reader.Error("First command is not a PlayFrame in anm file " + path);
    if (commands.back().type == AnimationCommandType::PlayFrame)
        reader.Error("No Loop or End after the last PlayFrame in anm file " + path);
    for (const auto& command : commands)
    {
        // Targets count kept commands, not those in the file: with PlayFrame, a rejected PlayFrame
        // and Loop 2, the list has two entries and 2 is outside. A target inside the list that is
        // not a PlayFrame passes here and is logged by Animation::Update when reached.
        const bool outside =
            command.target < 0 || static_cast<std::size_t>(command.target) >= commands.size();
        if (command.type == AnimationCommandType::Loop && outside)
            reader.Error("Loop " + std::to_string(command.target) + " goes past the end of anm file " + path);
    }
}

} // namespace

AnimationScript AnimationScript::Read(std::istream& text, const std::string& path)
{
    AnimationScript script;
    WordReader reader(text, path, script.errors);
    std::string word;
    while (reader.Next(word))
    {
        Command command;
        if (word == "PlayFrame")
        {
            std::string arguments[2];
            if (!reader.Arguments(word, arguments, 2))
                break;
            // Both words are converted before either result is tested, so a line with two bad
            // numbers has both looked at. The arguments are already consumed, so continue resumes
            // at the word after them.
            const auto frame = reader.Integer(word, arguments[0]);
            const auto duration = reader.Number(word, arguments[1]);
            if (!frame || !duration)
                continue;
            command.type = AnimationCommandType::PlayFrame;
            command.frame = *frame;
            command.duration = *duration;
        }
        else if (word == "Loop")
        {
            std::string argument;
            if (!reader.Arguments(word, &argument, 1))
                break;
            const auto target = reader.Integer(word, argument);
            if (!target)
                continue;
            command.type = AnimationCommandType::Loop;
            command.target = *target;
        }
        else if (word == "End")
        {
            command.type = AnimationCommandType::End;
        }
        else
        {
            reader.Error("Unknown command " + ShownWord(word) + " in anm file " + path);
            continue;
        }
        script.commands.push_back(command);
    }
    // Shape faults are reported through the reader too, so this runs before Finish.
    CheckShape(script, reader, path);
    reader.Finish();
    return script;
}

} // namespace Orvane
