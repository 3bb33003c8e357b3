/*
 * Turns a script into typed command objects and steps through them by time. Reset puts playback on
 * command 0; Update adds dt and, once the frame's time has passed, moves one command on. While
 * ended is false, currentFrame points at a PlayFrame, which is why Update uses it unchecked.
 */
#include "sprites/Animation.h"

#include "engine/Engine.h"
#include "sprites/WordReader.h"

namespace Orvane
{

namespace
{

std::shared_ptr<const Animation::Commands> Build(const AnimationScript& script)
{
    // One object per script command, in the same order, so a Loop's target stays a valid index.
    auto commands = std::make_shared<Animation::Commands>();
    for (const auto& command : script.commands)
    {
        switch (command.type)
        {
        case Animation::CommandType::PlayFrame:
            commands->push_back(std::make_unique<Animation::PlayFrame>(command.frame, command.duration));
            break;
        case Animation::CommandType::Loop:
            commands->push_back(std::make_unique<Animation::Loop>(command.target));
            break;
        case Animation::CommandType::End:
            commands->push_back(std::make_unique<Animation::End>());
            break;
        }
    }
    return commands;
}

AnimationScript ReadScript(const std::filesystem::path& path)
{
    DataFile file = WordReader::Open(path, ".anm");
    AnimationScript script = AnimationScript::Read(file.Stream(), path.generic_string());
    // Faults are logged without stopping the load; what could be read still becomes an animation.
    for (const auto& error : script.errors)
        Engine::GetLogger().LogError(error);
    return script;
}

} // namespace

Animation::Animation(const std::filesystem::path& path) : Animation(ReadScript(path)) {}

Animation::Animation(const AnimationScript& script) : commands(Build(script))
{
    Reset();
}

void Animation::Reset()
{
    currentCommand = 0;
    timer = 0.0;
    const bool playable = !commands->empty() && commands->front()->Type() == CommandType::PlayFrame;
    currentFrame = playable ? static_cast<const PlayFrame*>(commands->front().get()) : nullptr;
    // An animation that cannot start counts as ended, so Update leaves it on frame 0.
    ended = !playable;
}

int Animation::GetDisplayFrame() const
{
    return currentFrame != nullptr ? currentFrame->GetFrame() : 0;
}

void Animation::Update(float dt)
{
    if (ended)
        return;
    timer += dt;
    // The comparison is strict: with a duration of 0.5 and steps of 0.25, the second step gives
    // 0.5 and stays, the third gives 0.75 and moves on, dropping the extra 0.25. A NaN timer also
    // stays.
    if (!(timer > currentFrame->GetTargetTime()))
        return;
    timer = 0.0;
    const int count = static_cast<int>(commands->size());
    if (currentCommand + 1 >= count)
    {
        // A last PlayFrame with nothing after it: hold it as an End would.
        ended = true;
        return;
    }
    ++currentCommand;
    const CommandData& next = *(*commands)[currentCommand];
    switch (next.Type())
    {
    case CommandType::PlayFrame:
        currentFrame = static_cast<const PlayFrame*>(&next);
        break;
    case CommandType::Loop:
    {
        const int target = static_cast<const Loop&>(next).GetTarget();
        // A Loop takes no time of its own: in PlayFrame, PlayFrame, Loop 1, the step that reaches
        // command 2 already shows command 1 again. Only a PlayFrame is accepted as target, so
        // currentFrame is never cast from another type; otherwise playback restarts at command 0.
        if (target >= 0 && target < count && (*commands)[target]->Type() == CommandType::PlayFrame)
        {
            currentCommand = target;
            currentFrame = static_cast<const PlayFrame*>((*commands)[target].get());
        }
        else
        {
            Engine::GetLogger().LogError("Loop does not go to PlayFrame");
            Reset();
        }
        break;
    }
    case CommandType::End:
        // currentFrame is left alone, so the last frame stays on display.
        ended = true;
        break;
    }
}

} // namespace Orvane
