#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace VelmTest
{

// Every sound fixture and capture runs at this rate, so sample counts and seconds convert
// without resampling.
constexpr unsigned soundRate = 44100;

// A sine tone as 16-bit mono samples; amplitude is a fraction of full scale.
std::vector<std::int16_t> Tone(double hertz, double seconds, double amplitude = 0.5);

// Writes 16-bit mono PCM at soundRate as a WAV file, creating its folders.
void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples);
// Writes 16-bit mono samples at soundRate as Ogg Vorbis, creating its folders; false when
// the encoder cannot open the file.
bool WriteOgg(const std::filesystem::path& path, const std::vector<std::int16_t>& samples);

} // namespace VelmTest
