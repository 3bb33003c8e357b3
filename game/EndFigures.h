#pragma once

#include "game/HudImage.h"
#include "game/PixelText.h"
#include "game/Records.h"
#include "game/RunFigures.h"
#include "objects/Component.h"

// What the end screen shows over its picture, in the pixel font: on the left the run's
// figures (time lasted, slimes defeated by kind, Velms taken, health left), on the right the
// records, and a line for each the run beat.
class EndFigures : public Orvane::Component
{
public:
    // Loads the font and the shade through the texture manager; throws when one is missing.
    EndFigures(const RunFigures& run, const RecordsAfterRun& records);

    void Draw() const;

    // The texts of the two boxes, a line each, as drawn: for tests that read them.
    std::vector<std::string> RunLines() const;
    std::vector<std::string> RecordLines() const;

private:
    RunFigures run;
    RecordsAfterRun records;
    HudImage shade;
    PixelText text;
};
