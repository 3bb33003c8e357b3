/*
 * Walks the Tovrin to an edge by holding a key and judging screenshots.
 */
#include "FieldEdge.h"

#include "support/GameProcess.h"

#include <thread>

namespace VelmTest
{

bool TovrinAt(const Screenshot& shot, const FieldEdge& edge)
{
    // The size is checked first because the edge's pixel box only fits a 1440 x 900 picture; over
    // 3% of the box must then count as Red.
    return shot.width == 1440 && shot.height == 900 &&
           shot.Share(edge.x0, edge.y0, edge.x1, edge.y1, Red) > 0.03;
}

bool HoldIntoEdge(const std::string& window, const std::string& key, const FieldEdge& edge,
                  const std::filesystem::path& file, std::chrono::seconds limit)
{
    Key(window, "keydown", key);
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end)
        if (TovrinAt(Grab(window, file), edge))
        {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            return true;
        }
    return false;
}

} // namespace VelmTest
