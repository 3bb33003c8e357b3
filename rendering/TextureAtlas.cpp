/*
 * Packs images into one texture in two passes: the first only plans positions, the second
 * allocates the texture and copies each image to its place. Planning first gives the exact height
 * before any storage is made. Lookups then go by texture object and GL name together.
 */
#include "rendering/TextureAtlas.h"

#include <algorithm>
#include <cmath>

namespace Orvane
{

void TextureAtlas::Build(const std::vector<const Texture*>& images, int maxSide)
{
    Clear();
    if (maxSide <= 0)
    {
        GLint driver = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driver);
        maxSide = driver;
    }
    std::vector<const Texture*> order;
    std::size_t area = 0;
    int widest = 0;
    for (const Texture* image : images)
        if (image != nullptr && image->GetHandle() != 0 && image->GetWidth() <= maxSide &&
            image->GetHeight() <= maxSide)
        {
            order.push_back(image);
            area +=
                static_cast<std::size_t>(image->GetWidth()) * static_cast<std::size_t>(image->GetHeight());
            widest = std::max(widest, image->GetWidth());
        }
    if (order.empty())
        return;
    // With heights descending, the first image on a shelf sets its height; equal heights keep the
    // caller's order.
    std::stable_sort(order.begin(), order.end(),
                     [](const Texture* a, const Texture* b) { return a->GetHeight() > b->GetHeight(); });

    // About square, with room for the shelves' ragged ends; never narrower than the widest.
    int width = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area) * 1.15)));
    // Rounds up to a multiple of 16, so 340 becomes 352. Being at least as wide as the widest
    // image, an empty shelf has room for whichever comes next.
    width = std::min(maxSide, std::max(widest, (width + 15) / 16 * 16));
    int x = 0, shelf = 0, shelfHeight = 0;
    std::vector<std::pair<const Texture*, Place>> packed;
    for (const Texture* image : order)
    {
        if (x + image->GetWidth() > width)
        {
            shelf += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        // A skipped image does not move x, and the loop goes on because a later, lower one may
        // still fit.
        if (shelf + image->GetHeight() > maxSide)
            continue;
        packed.push_back({image, {x, shelf}});
        x += image->GetWidth();
        shelfHeight = std::max(shelfHeight, image->GetHeight());
    }
    if (packed.empty())
        return;
    texture.Allocate(width, shelf + shelfHeight);
    for (const auto& [image, place] : packed)
    {
        glCopyImageSubData(image->GetHandle(), GL_TEXTURE_2D, 0, 0, 0, 0, texture.GetHandle(), GL_TEXTURE_2D,
                           0, place.x, place.y, 0, image->GetWidth(), image->GetHeight(), 1);
        places[image] = {image->GetHandle(), place};
    }
}

void TextureAtlas::Clear()
{
    places.clear();
    texture.Release();
}

const TextureAtlas::Place* TextureAtlas::Find(const Texture& image) const
{
    const auto found = places.find(&image);
    if (found == places.end() || found->second.handle != image.GetHandle())
        return nullptr;
    return &found->second.place;
}

} // namespace Orvane
