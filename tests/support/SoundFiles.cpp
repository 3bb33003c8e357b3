/*
 * Makes test sounds and measures what OpenAL Soft plays. Tone builds samples for WriteWav or
 * WriteOgg to store, and CaptureInto sends the mix to a WAV file instead of a device, so it has to
 * run before the audio library reads its settings. WaitForCapture then lets that file grow,
 * ReadCapture loads it as mono, and Cut, Rms and ToneLevel examine a stretch of it. Times are
 * seconds from the first captured sample.
 */
#include "SoundFiles.h"

#include "TestSupport.h"

#include <SFML/Audio/OutputSoundFile.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace VelmTest
{

namespace
{
void PutLittleEndian(std::ofstream& file, std::uint32_t value, int bytes)
{
    // Lowest byte first, whatever the host's byte order: 0x1234 in two bytes becomes 34 12.
    for (int i = 0; i < bytes; ++i)
        file.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}
} // namespace

std::vector<std::int16_t> Tone(double hertz, double seconds, double amplitude)
{
    const double pi = std::acos(-1.0);
    // A fraction of a sample is dropped. The amplitude runs from 0 to 1, where 1 peaks at 32767;
    // more would not fit 16 bits.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * soundRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<std::int16_t>(amplitude * 32767.0 * std::sin(2.0 * pi * hertz * i / soundRate));
    return samples;
}

void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    file << "RIFF";
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36, then the samples.
    PutLittleEndian(file, 36 + dataBytes, 4);
    file << "WAVEfmt ";
    PutLittleEndian(file, 16, 4);            // size of the format chunk
    PutLittleEndian(file, 1, 2);             // integer PCM
    PutLittleEndian(file, 1, 2);             // mono
    PutLittleEndian(file, soundRate, 4);     // frames per second
    PutLittleEndian(file, soundRate * 2, 4); // bytes per second
    PutLittleEndian(file, 2, 2);             // bytes per frame
    PutLittleEndian(file, 16, 2);            // bits per sample
    file << "data";
    PutLittleEndian(file, dataBytes, 4);
    for (std::int16_t sample : samples)
        PutLittleEndian(file, static_cast<std::uint16_t>(sample), 2);
}

bool WriteOgg(const std::filesystem::path& path, const std::vector<std::int16_t>& samples)
{
    std::filesystem::create_directories(path.parent_path());
    // The encoder finishes the stream when the file object goes.
    sf::OutputSoundFile file;
    // SFML picks the encoder by the path's extension, so the extension decides whether this really
    // is Ogg. The 1 is the channel count.
    if (!file.openFromFile(path.string(), soundRate, 1))
        return false;
    file.write(samples.data(), samples.size());
    return true;
}

void CaptureInto(const TempDir& dir, const std::filesystem::path& wave)
{
    const std::filesystem::path config =
        dir.Write("alsoft.conf", "[general]\nchannels = stereo\nsample-type = int16\nfrequency = " +
                                     std::to_string(soundRate) + "\n[wave]\nfile = " + wave.string() + "\n");
    setenv("ALSOFT_CONF", config.c_str(), 1);
    // The test harness asks for the silent output; these programs exist to hear.
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

namespace
{
// Where the samples of a capture begin, from its first bytes; npos while the header is not
// there yet.
std::size_t SamplesOffset(const std::string& bytes)
{
    // Searches for the tag instead of assuming a fixed header length. The 8 skips the tag's four
    // letters and the four-byte size: a tag at byte 36 puts the samples at 44.
    const std::size_t tag = bytes.substr(0, 256).find("data");
    return tag == std::string::npos ? std::string::npos : tag + 8;
}

constexpr std::size_t captureFrameBytes = 4; // 16-bit stereo
} // namespace

double CapturedSeconds(const std::filesystem::path& wave)
{
    std::ifstream file(wave, std::ios::binary);
    char head[256] = {};
    file.read(head, sizeof head);
    const std::size_t offset = SamplesOffset(std::string(head, static_cast<std::size_t>(file.gcount())));
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(wave, error);
    // The length comes from the file's size, not from the header's size field, so it can be
    // measured while the file is still being written. A missing file or an unfinished header
    // counts as nothing captured.
    if (offset == std::string::npos || error || size < offset)
        return 0.0;
    // The integer division drops a frame that is only partly written.
    return static_cast<double>((size - offset) / captureFrameBytes) / soundRate;
}

double WaitForCapture(const std::filesystem::path& wave, double seconds)
{
    // The wait is relative to what is already there: with 2.0 s captured, asking for 0.5 waits
    // until 2.5.
    const double target = CapturedSeconds(wave) + seconds;
    double reached = CapturedSeconds(wave);
    auto grew = std::chrono::steady_clock::now();
    while (reached < target)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const double now = CapturedSeconds(wave);
        // Each growth restarts the ten seconds, so a slow capture may take as long as it needs and
        // only a stalled one fails the test. The length returned is then short of the target.
        if (now > reached)
            grew = std::chrono::steady_clock::now();
        else if (std::chrono::steady_clock::now() - grew > std::chrono::seconds(10))
        {
            ADD_FAILURE() << "the capture in " << wave << " stopped growing at " << now << " s";
            break;
        }
        reached = now;
    }
    return reached;
}

std::vector<double> ReadCapture(const std::filesystem::path& wave)
{
    const std::string bytes = ReadFile(wave);
    const std::size_t offset = SamplesOffset(bytes);
    if (offset == std::string::npos)
        return {};
    std::vector<double> mix((bytes.size() - offset) / captureFrameBytes);
    for (std::size_t frame = 0; frame < mix.size(); ++frame)
    {
        std::int16_t side[2];
        // Copied rather than cast, since the bytes of a string need not be aligned for 16-bit
        // values.
        std::memcpy(side, bytes.data() + offset + frame * captureFrameBytes, captureFrameBytes);
        // Averages both sides and scales to -1..1: 16384 on one side and silence on the other give
        // 0.25.
        mix[frame] = (side[0] + side[1]) / (2 * 32768.0);
    }
    return mix;
}

std::vector<double> Cut(const std::vector<double>& mix, Span span)
{
    // Negative times become 0 before the cast, as a negative double has no defined unsigned value.
    // A span that runs past the end is shortened to what was captured.
    const auto first = std::min(mix.size(), static_cast<std::size_t>(std::max(0.0, span.from) * soundRate));
    const auto last = std::min(mix.size(), static_cast<std::size_t>(std::max(0.0, span.to) * soundRate));
    if (last <= first)
    {
        ADD_FAILURE() << "nothing captured between " << span.from << " s and " << span.to << " s";
        return {};
    }
    return std::vector<double>(mix.begin() + first, mix.begin() + last);
}

double Rms(const std::vector<double>& part)
{
    // For a steady sine this comes to its amplitude divided by the square root of 2: 0.5 gives
    // about 0.354.
    double sum = 0.0;
    for (double sample : part)
        sum += sample * sample;
    return part.empty() ? 0.0 : std::sqrt(sum / part.size());
}

double ToneLevel(const std::vector<double>& part, double hertz)
{
    // Correlates the part with one frequency, a single term of a Fourier transform, so other
    // pitches largely cancel out over a long enough part.
    const double step = 2.0 * std::acos(-1.0) * hertz / soundRate;
    std::complex<double> sum;
    for (std::size_t i = 0; i < part.size(); ++i)
        sum += part[i] * std::polar(1.0, -step * static_cast<double>(i));
    // A sine of amplitude 0.5 sums to about a quarter of the sample count, so doubling the mean
    // gives back 0.5.
    return part.empty() ? 0.0 : 2.0 * std::abs(sum) / part.size();
}

} // namespace VelmTest
