#include "game/PixelText.h"

#include "engine/Engine.h"
#include "rendering/SpriteBatch.h"
#include "rendering/Texture.h"

namespace
{
// The atlas's layout, as tools/assetgen draws it: cells of 8 x 10 texels, 16 to a row, from
// the space (32) to 127; a letter's 5 x 7 texels sit one texel in from the cell's corner,
// with the rim round them and the shadow below.
constexpr int cellWidth = 8;
constexpr int cellHeight = 10;
constexpr int cellsPerRow = 16;
constexpr int firstCode = 32;
constexpr int lastCode = 127;
constexpr float advance = 6.0f; // texels from one letter to the next
// The logical picture the positions are given in.
constexpr float pictureWidth = 1440.0f;
constexpr float pictureHeight = 900.0f;

int CellOf(char c)
{
    int code = static_cast<unsigned char>(c);
    if (code >= 'a' && code <= 'z' && code != 'x')
        code -= 'a' - 'A';
    if (code < firstCode || code > lastCode)
        code = '?';
    return code - firstCode;
}
} // namespace

PixelText::PixelText() : atlas(Orvane::Engine::GetTextureManager().Load("Assets/Image/Interface/Font.png"))
{
    // A letter must not sample its neighbour's rim at the cell's edge.
    atlas->ClampToEdge();
}

float PixelText::Width(const std::string& text, float scale)
{
    if (text.empty())
        return 0.0f;
    return (advance * static_cast<float>(text.size() - 1) + static_cast<float>(cellWidth)) * scale;
}

void PixelText::Draw(const std::string& text, Orvane::vec2 at, float scale, Orvane::vec3 colour,
                     Align align) const
{
    float left = at.x;
    if (align == Align::Centre)
        left -= Width(text, scale) * 0.5f;
    else if (align == Align::Right)
        left -= Width(text, scale);
    const float W = static_cast<float>(atlas->GetWidth());
    const float H = static_cast<float>(atlas->GetHeight());
    const Orvane::vec2 size{2.0f * cellWidth * scale / pictureWidth,
                            2.0f * cellHeight * scale / pictureHeight};
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const int cell = CellOf(text[i]);
        const float tx = static_cast<float>((cell % cellsPerRow) * cellWidth);
        const float ty = static_cast<float>((cell / cellsPerRow) * cellHeight);
        // The atlas is stored bottom row first.
        const Orvane::vec2 from{tx / W, (H - ty - cellHeight) / H};
        const Orvane::vec2 to{(tx + cellWidth) / W, (H - ty) / H};
        const float x = left + advance * scale * static_cast<float>(i);
        const Orvane::vec2 centre{(x + cellWidth * scale * 0.5f) * 2.0f / pictureWidth - 1.0f,
                                  1.0f - (at.y + cellHeight * scale * 0.5f) * 2.0f / pictureHeight};
        Orvane::Engine::GetSpriteBatch().Draw(*atlas, Orvane::Translate(centre) * Orvane::Scale(size), from,
                                              to, colour);
    }
}
