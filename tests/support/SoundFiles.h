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

// The capture's own clock. The writer renders a period of the mix whenever the clock says one
// is due, and a late writer renders its whole backlog at once, so the moment a sound starts
// is where the file has got to when the call is made, within a period or two, however busy
// the machine is; the wall clock is not. 0 while there is no file yet.
double CapturedSeconds(const std::filesystem::path& wave);
// Waits, however long that takes on the clock, until the capture has grown by `seconds`, and
// returns where it has got to. A writer that stops growing for 10 s fails the running test.
double WaitForCapture(const std::filesystem::path& wave, double seconds);
// The capture as one channel, both sides averaged, in fractions of full scale. The writer
// finishes the header only when the device closes, so this reads whatever follows the "data"
// tag and works on a capture still being written.
std::vector<double> ReadCapture(const std::filesystem::path& wave);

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
