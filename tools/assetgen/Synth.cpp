/*
 * Makes the raw waves, filters and envelopes that a sound is summed from, then masters the whole
 * buffer and turns it into file bytes. A caller advances a phase in cycles for each sample, runs
 * the result through filter objects that remember the sample before, and multiplies by an
 * envelope. Finish sets the level afterwards, so a mix may go beyond -1 to 1 until then. The
 * encoders do no scaling of their own and expect a finished buffer.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace AssetGen
{

float Sine(double phase)
{
    return float(std::sin(TwoPi * phase));
}

float Saw(double phase)
{
    // Only the fraction of the phase counts, so callers can let it grow without wrapping it; floor
    // keeps the fraction positive for negative phases too.
    const double p = phase - std::floor(phase);
    return float(2.0 * p - 1.0);
}

float Square(double phase, double duty)
{
    const double p = phase - std::floor(phase);
    return p < duty ? 1.0f : -1.0f;
}

float Triangle(double phase)
{
    const double p = phase - std::floor(phase);
    // Rises from -1 to 1 over the first half cycle and falls back over the second: 0.25 gives 0,
    // 0.5 gives 1, 0.75 gives 0.
    return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

float OnePole::LowPass(float x, double cutoff)
{
    // The share of the gap to the input closed in one sample; it stays below 1, so the output
    // never overshoots. The cutoff is capped at 19845 Hz.
    const double a = 1.0 - std::exp(-TwoPi * std::min(cutoff, SampleRate * 0.45) / SampleRate);
    low += float(a) * (x - low);
    return low;
}

float OnePole::HighPass(float x, double cutoff)
{
    // Moves the same state as LowPass, so one object should serve one signal with one call per
    // sample.
    return x - LowPass(x, cutoff);
}

void StateVariable::Run(float x, double cutoff, double q)
{
    const double f = 2.0 * std::sin(3.14159265358979 * std::min(cutoff, SampleRate * 0.2) / SampleRate);
    const double damp = 1.0 / q;
    // The order matters: low takes the band of the previous sample, high needs the new low, and
    // band needs the new high.
    low += float(f) * band;
    high = x - low - float(damp) * band;
    band += float(f) * high;
}

float AttackDecay(double t, double attack, double tau)
{
    // With an attack of 0 this is false from t = 0 on, so there is no division by zero.
    if (t < attack)
    {
        return float(t / attack);
    }
    return Decay(t - attack, tau);
}

double MidiToHz(double note)
{
    // Note 69 is 440 Hz and twelve notes double it: 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

namespace
{
// An offset is a constant push on the speaker: it wastes headroom and clicks wherever the
// sound starts or is cut off.
void RemoveOffset(Samples& s)
{
    double sum = 0;
    for (float v : s)
    {
        sum += v;
    }
    const float mean = s.empty() ? 0.0f : float(sum / double(s.size()));
    for (float& v : s)
    {
        v -= mean;
    }
}
} // namespace

void Finish(Samples& s, float peak, double fadeInSeconds, double fadeOutSeconds)
{
    RemoveOffset(s);
    // Capped at the buffer's length, so a very short sound is faded over all of it; a length of 0
    // skips the loop and its division.
    const size_t in = std::min(s.size(), size_t(fadeInSeconds * SampleRate));
    const size_t out = std::min(s.size(), size_t(fadeOutSeconds * SampleRate));
    for (size_t i = 0; i < in; ++i)
    {
        s[i] *= float(i) / float(in);
    }
    for (size_t i = 0; i < out; ++i)
    {
        s[s.size() - 1 - i] *= float(i) / float(out);
    }
    // The fades leave a trace of the offset that was under them.
    RemoveOffset(s);
    float loudest = 0;
    for (float v : s)
    {
        loudest = std::max(loudest, std::fabs(v));
    }
    // Silence has no peak to scale from and is left as it is.
    if (loudest > 0)
    {
        const float gain = std::min(peak, PeakCeiling) / loudest;
        for (float& v : s)
        {
            v *= gain;
        }
    }
}

namespace
{
void Put16(std::vector<unsigned char>& b, uint32_t v)
{
    // Low byte first, as WAV requires whatever the machine's own order: 0x1234 is written as 34
    // 12.
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<unsigned char>& b, uint32_t v)
{
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
void PutTag(std::vector<unsigned char>& b, const char* tag)
{
    b.insert(b.end(), tag, tag + 4);
}
} // namespace

std::vector<unsigned char> EncodeWav(const Samples& s)
{
    std::vector<unsigned char> b;
    const uint32_t dataBytes = uint32_t(s.size() * 2);
    PutTag(b, "RIFF");
    // Counts all that follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
    // header, then the samples. Two samples give 36 + 4 = 40.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1); // PCM
    Put16(b, 1); // mono
    Put32(b, SampleRate);
    Put32(b, SampleRate * 2);
    Put16(b, 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (float v : s)
    {
        // Clamped first so that the conversion to 16 bits cannot wrap; 1 becomes 32767 and -1
        // becomes -32767.
        const long q = std::lround(std::max(-1.0f, std::min(1.0f, v)) * 32767.0f);
        Put16(b, uint16_t(int16_t(q)));
    }
    return b;
}

std::vector<unsigned char> EncodeOgg(const Samples& s, float quality, const std::string& title)
{
    std::vector<unsigned char> bytes;
    // Copies the page at once, as its pointers lead into the stream's own buffers, which later
    // calls reuse.
    auto writePage = [&](const ogg_page& page)
    {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    };

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, SampleRate, quality) != 0)
    {
        throw std::runtime_error("vorbis encoder set-up failed");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&comment, "ARTIST", "Velm Tovrin");

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x56454c4d); // fixed serial: the same file on every run

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the three headers out now, because Vorbis audio has to begin on a fresh
    // page.
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        writePage(page);
    }

    // Takes every block the encoder has ready through to finished pages; a partly filled page
    // waits in the stream for later packets.
    auto drain = [&]()
    {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                {
                    writePage(page);
                }
            }
        }
    };

    const size_t chunk = 1024;
    for (size_t pos = 0; pos < s.size(); pos += chunk)
    {
        const size_t n = std::min(chunk, s.size() - pos);
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        std::copy(s.begin() + long(pos), s.begin() + long(pos + n), buffer[0]);
        vorbis_analysis_wrote(&dsp, int(n));
        drain();
    }
    // Zero samples mark the end of the input: the encoder then releases its last blocks, which the
    // drain and the flush below write out.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        writePage(page);
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

} // namespace AssetGen
