#include "sprites/SpriteFiles.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Orvane::Rect;
using Orvane::SpriteFiles;

// A kept description serves only loads that would read the file alike: the same owner or
// none, and the same optional rectangle. Each of these reads the file differently.
TEST(SpriteFiles, KeepsADescriptionForEachOwnerAndOptionalRectangle)
{
    VelmTest::TempDir dir;
    const auto path = dir.Write("kept.spt", "sheet.png OptionalCollision 1\n");
    const Rect small{{0.0f, 0.0f}, {2.0f, 3.0f}};
    const Rect large{{0.0f, 0.0f}, {8.0f, 5.0f}};
    const struct
    {
        const char* what;
        bool hasOwner;
        Rect optional;
        std::size_t rects;
        float width; // of the one rectangle, if any
    } cases[] = {
        {"no owner", false, small, 0, 0.0f},
        {"an owner", true, small, 1, 2.0f},
        {"an owner and another rectangle", true, large, 1, 8.0f},
        {"no owner again", false, large, 0, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<const Orvane::SpriteInfo> info =
            SpriteFiles::Info(path, c.hasOwner, c.optional);
        ASSERT_EQ(info->collisionRects.size(), c.rects);
        if (c.rects == 1)
        {
            EXPECT_EQ(info->collisionRects[0].Right() - info->collisionRects[0].Left(), c.width);
        }
        EXPECT_EQ(SpriteFiles::Info(path, c.hasOwner, c.optional), info) << "kept, not read again";
    }
}

} // namespace
