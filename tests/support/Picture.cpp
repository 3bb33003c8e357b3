/*
 * Copies the window's back buffer into memory and turns it upside down; call it after drawing and
 * before the swap, which leaves the back buffer's content undefined.
 */
#include "Picture.h"

#include "engine/Engine.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>

namespace VelmTest
{

Picture ReadBackBuffer()
{
    const Orvane::ivec2 size = Orvane::Engine::GetWindow().GetSize();
    Picture picture{size.x, size.y, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x * size.y * 3))};
    std::vector<std::uint8_t> bottomUp(picture.rgb.size());
    // GL pads rows to 4 bytes by default: at width 5 a row would take 16 bytes instead of 15 and
    // overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(size.x) * 3;
    for (int y = 0; y < size.y; ++y)
        std::copy_n(bottomUp.data() + row * static_cast<std::size_t>(size.y - 1 - y), row,
                    picture.rgb.data() + row * static_cast<std::size_t>(y));
    return picture;
}

} // namespace VelmTest
