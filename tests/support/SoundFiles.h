#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace VelmTest
{

class TempDir;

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

// Points OpenAL Soft at its wave writer, 16-bit stereo at soundRate, recording into `wave`;
// its config file goes into `dir`. OpenAL reads both when it first opens a device, so call
// this before anything makes a sound.
void CaptureInto(const TempDir& dir, const std::filesystem::path& wave);

// A stretch of a captured mix between two moments, in seconds from its start.
struct Span
{
    double from, to;
};

// The samples of the stretch; an empty stretch would pass every "silent" check, so it
// fails the running test instead.
std::vector<double> Cut(const std::vector<double>& mix, Span span);
double Rms(const std::vector<double>& part);
// The amplitude of one frequency in the part: one bin of a discrete Fourier transform.
double ToneLevel(const std::vector<double>& part, double hertz);

} // namespace VelmTest
