#pragma once

#include "sprites/AnimationScript.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Orvane
{

// A small program of frame commands: show frame n for so many seconds, jump back to an
// earlier command, or stop. Knows frame numbers only; the sprite maps them to its sheet.
//
// Copies share the read-only commands and nothing else: each copy keeps its own place and
// its own time on the current frame, so a slime animates at the same pace however many of
// its kind are on screen.
class Animation
{
public:
    using CommandType = AnimationCommandType;

    class CommandData
    {
    public:
        virtual ~CommandData() = default;
        virtual CommandType Type() const = 0;
    };

    class PlayFrame : public CommandData
    {
    public:
        PlayFrame(int frame_, double targetTime_) : frame(frame_), targetTime(targetTime_) {}
        CommandType Type() const override { return CommandType::PlayFrame; }
        int GetFrame() const { return frame; }
        // Seconds the frame is shown.
        double GetTargetTime() const { return targetTime; }

    private:
        int frame;
        double targetTime;
    };

    class Loop : public CommandData
    {
    public:
        explicit Loop(int target_) : target(target_) {}
        CommandType Type() const override { return CommandType::Loop; }
        // Index of the command playback goes on with.
        int GetTarget() const { return target; }

    private:
        int target;
    };

    class End : public CommandData
    {
    public:
        CommandType Type() const override { return CommandType::End; }
    };

    using Commands = std::vector<std::unique_ptr<const CommandData>>;

    // Reads the animation file, writing each of its faults to the trace log. Throws
    // std::runtime_error "Bad Filetype.  <path> not a sprite info file (.anm)" when the
    // extension is not exactly ".anm", and "Failed to load <path>" when it cannot be opened.
    explicit Animation(const std::filesystem::path& path);
    // Builds from an already read description; its errors are the caller's to report.
    explicit Animation(const AnimationScript& script);

    // Advances playback by dt seconds, by one command step at most however large dt is:
    // frames are never skipped to catch up, and time past a frame's end is dropped.
    void Update(float dt);
    // Back to the first command with no time spent on it, playing again after an End.
    void Reset();
    // The frame number to show. Only ever a PlayFrame's frame, or 0 for an animation whose
    // file cannot play (no command, or a first command that is not a PlayFrame).
    int GetDisplayFrame() const;

    bool IsEnded() const { return ended; }
    const Commands& GetCommands() const { return *commands; }

private:
    bool ended = false;
    int currentCommand = 0;
    // Points into commands, which every copy keeps alive; null when nothing can play.
    const PlayFrame* currentFrame = nullptr;
    // Seconds spent on currentFrame by this animation alone.
    double timer = 0.0;
    std::shared_ptr<const Commands> commands;
};

} // namespace Orvane
