/*
 * Lays out the figures of a finished run and the records in two shaded boxes. RunLines and
 * RecordLines build plain strings, and Draw splits each at its bar into a label and a figure. A
 * string without a bar is drawn as a heading.
 */
#include "game/EndFigures.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// In the pixels of the 1440 x 900 picture: two boxes beside the Tovrin, below the title.
constexpr float boxTop = 330.0f;
constexpr float boxWidth = 420.0f;
constexpr float leftBox = 40.0f;
// Mirrors the left box's 40 pixel margin: 1440 - 40 - 420 = 980.
constexpr float rightBox = 1440.0f - 40.0f - boxWidth;
constexpr float scale = 3.0f; // pixels per texel of the font
constexpr float lineStep = PixelText::lineHeight * scale + 4.0f;
constexpr float margin = 18.0f;
const Orvane::vec3 gold{1.0f, 0.85f, 0.35f};
const Orvane::vec3 cream{1.0f, 0.95f, 0.85f};

// Keeps one decimal, so 12.34 becomes "12.3 S".
std::string Seconds(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f S", static_cast<double>(seconds));
    return text;
}

// A label on the left of the box, its figure on the right.
std::string Row(const std::string& label, const std::string& figure)
{
    // Draw cuts at the first bar, so a label must not contain one.
    return label + "|" + figure;
}
} // namespace

EndFigures::EndFigures(const RunFigures& run_, const RecordsAfterRun& records_)
    : run(run_), records(records_), shade("Assets/Image/Interface/PauseShade.png")
{
}

// Health is rounded by adding a half and truncating: 49.6 shows as 50, 0.4 as 0.
std::vector<std::string> EndFigures::RunLines() const
{
    return {
        "THIS RUN",
        Row("TIME LASTED", Seconds(static_cast<float>(run.TenthsLasted()) / 10.0f)),
        Row("SLIMES DEFEATED", std::to_string(run.SlimesDefeated())),
        Row("  NORMAL", std::to_string(run.slimesDefeated[0])),
        Row("  FAST", std::to_string(run.slimesDefeated[1])),
        Row("  STRONG", std::to_string(run.slimesDefeated[2])),
        Row("VELMS TAKEN", std::to_string(run.velmsTaken)),
        Row("HEALTH LEFT", std::to_string(static_cast<int>(run.healthLeft + 0.5f))),
    };
}

std::vector<std::string> EndFigures::RecordLines() const
{
    std::vector<std::string> lines = {
        "RECORDS",
        Row("BEST TIME", Seconds(records.records.bestTime)),
        Row("MOST SLIMES", std::to_string(records.records.mostSlimes)),
    };
    // These lines carry no bar, which is what makes Draw centre them. Each one also makes the box
    // taller.
    if (records.newBestTime)
        lines.push_back("NEW BEST TIME!");
    if (records.newMostSlimes)
        lines.push_back("NEW MOST SLIMES!");
    return lines;
}

void EndFigures::Draw() const
{
    const auto box = [this](float left, const std::vector<std::string>& lines)
    {
        // The last line needs no 4 pixel gap below it, hence the subtraction. Dividing by 720 and
        // 450, half the picture, turns pixels into NDC: the left box's centre at 250 lands at
        // about -0.65.
        const float height = margin * 2.0f + lineStep * static_cast<float>(lines.size()) - 4.0f;
        // The shade stretched over the box, in NDC.
        shade.Draw({(left + boxWidth * 0.5f) / 720.0f - 1.0f, 1.0f - (boxTop + height * 0.5f) / 450.0f},
                   {boxWidth / 720.0f, height / 450.0f});
        // Text starts at 330 + 18 = 348, and goes on after the shade so that it lies on top.
        float y = boxTop + margin;
        for (std::size_t i = 0; i < lines.size(); ++i, y += lineStep)
        {
            const std::string& line = lines[i];
            const std::size_t bar = line.find('|');
            if (bar == std::string::npos)
            {
                // The heading and the new bests, centred and gold.
                text.Draw(line, {left + boxWidth * 0.5f, y}, scale, gold, PixelText::Align::Centre);
                continue;
            }
            // In the left box labels start at 58 and figures end at 442.
            text.Draw(line.substr(0, bar), {left + margin, y}, scale, cream);
            text.Draw(line.substr(bar + 1), {left + boxWidth - margin, y}, scale, gold,
                      PixelText::Align::Right);
        }
    };
    box(leftBox, RunLines());
    box(rightBox, RecordLines());
}
