// What the software rasteriser charges for the three ways a stream of quads can reach it:
// a draw call each, one instanced draw with an instance each, or one draw of four vertices
// each. The quads are PIXELS wide (default 2; 0 makes them empty, so no triangle reaches
// the rasteriser's tiles), scattered over the game's window, so what is timed is the work
// around the pixels. A frame is the drawing and a glFinish. Prints key=value lines: the
// microseconds a quad adds in each form, from the slope between two counts.
//   velm_draw_costs [--rounds N] [--pixels PIXELS]

#include "Scene.h"
#include "Stats.h"

#include "engine/Engine.h"
#include "rendering/GLShader.h"
#include "rendering/Mesh.h"
#include "rendering/SpriteBatch.h"
#include "rendering/TextureManager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

double MedianMs(const std::function<void()>& draw, int rounds)
{
    std::vector<double> times;
    for (int i = 0; i < rounds + 3; ++i)
    {
        const auto start = Clock::now();
        draw();
        glFinish();
        if (i >= 3)
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return VelmBench::Summarise(times).median;
}

using Vertex = Orvane::SpriteBatch::Vertex;

std::vector<Orvane::mat3> Scatter(int count, float pixels)
{
    const Orvane::ivec2 window = Orvane::Engine::GetWindow().GetSize();
    std::vector<Orvane::mat3> quads;
    std::uint32_t state = 7u;
    const auto next = [&state]
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 1.8f - 0.9f;
    };
    for (int i = 0; i < count; ++i)
        quads.push_back(Orvane::Translate(next(), next()) *
                        Orvane::Scale(2.0f * pixels / static_cast<float>(window.x),
                                      2.0f * pixels / static_cast<float>(window.y)));
    return quads;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 15;
    float pixels = 2.0f;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--pixels") == 0)
            pixels = static_cast<float>(std::atof(argv[++i]));
    VelmBench::StartMatch();
    Orvane::SpriteBatch& batch = Orvane::Engine::GetSpriteBatch();
    const Orvane::Texture& image = *Orvane::Engine::GetTextureManager().Load("Assets/Image/HP.png");
    Orvane::Engine::GetTextureManager().Atlas();

    // The instanced form: the batch's program, one Vertex an instance, the corner from the
    // vertex's number as in the stream.
    constexpr int most = 16000;
    Orvane::Mesh instanced;
    {
        instanced.AddVertexBuffer(Orvane::VertexBuffer(static_cast<GLsizei>(most * sizeof(Vertex))),
                                  Orvane::SpriteBatch::VertexLayout());
        for (GLuint location = 0; location < 6; ++location)
            glVertexArrayBindingDivisor(instanced.GetVertexArray(), location, 1);
        instanced.SetIndexBuffer(Orvane::IndexBuffer({0, 1, 2, 2, 3, 0}));
    }
    const auto instancesOf = [&image](const std::vector<Orvane::mat3>& quads)
    {
        std::vector<Vertex> data;
        for (const Orvane::mat3& m : quads)
        {
            Vertex v{};
            std::copy(m.data(), m.data() + 9, v.modelToNDC);
            v.frame[2] = v.frame[3] = 1.0f;
            v.tint[0] = v.tint[1] = v.tint[2] = 1.0f;
            v.place[2] = static_cast<float>(image.GetWidth());
            v.place[3] = static_cast<float>(image.GetHeight());
            data.push_back(v);
        }
        return data;
    };

    const int counts[2] = {2000, most};
    double perDraw[2] = {}, perInstance[2] = {}, perStream[2] = {};
    for (int k = 0; k < 2; ++k)
    {
        const std::vector<Orvane::mat3> quads = Scatter(counts[k], pixels);
        const std::vector<Vertex> instances = instancesOf(quads);
        const auto streamed = [&](bool alone)
        {
            batch.SetOneDrawAQuad(alone);
            for (const Orvane::mat3& m : quads)
                batch.Draw(image, m);
            batch.Flush();
        };
        perDraw[k] = MedianMs([&] { streamed(true); }, rounds);
        perStream[k] = MedianMs([&] { streamed(false); }, rounds);
        perInstance[k] = MedianMs(
            [&]
            {
                instanced.GetVertexBuffer(0).SetData(instances.data(),
                                                     static_cast<GLsizei>(instances.size() * sizeof(Vertex)));
                glUseProgram(batch.GetShader().GetHandle());
                glBindTexture(GL_TEXTURE_2D, image.GetHandle());
                glBindVertexArray(instanced.GetVertexArray());
                glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, nullptr,
                                        static_cast<GLsizei>(instances.size()));
            },
            rounds);
    }
    batch.SetOneDrawAQuad(false);
    const double quads = counts[1] - counts[0];
    const auto slope = [quads](const double(&ms)[2]) { return (ms[1] - ms[0]) * 1000.0 / quads; };
    std::printf("costs.quads=%d,%d\n", counts[0], counts[1]);
    std::printf("costs.draw_call_a_quad.ms=%.2f,%.2f\ncosts.draw_call_a_quad.us_per_quad=%.2f\n", perDraw[0],
                perDraw[1], slope(perDraw));
    std::printf("costs.instance_a_quad.ms=%.2f,%.2f\ncosts.instance_a_quad.us_per_quad=%.2f\n",
                perInstance[0], perInstance[1], slope(perInstance));
    std::printf("costs.four_vertices_a_quad.ms=%.2f,%.2f\ncosts.four_vertices_a_quad.us_per_quad=%.2f\n",
                perStream[0], perStream[1], slope(perStream));
    return 0;
}
