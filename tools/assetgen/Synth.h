// A small synthesizer: oscillators, noise, filters and envelopes over float sample buffers,
// and the writers for 16-bit PCM WAV and Ogg Vorbis files.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Random.h"

namespace AssetGen
{

constexpr int SampleRate = 44100;
constexpr double TwoPi = 6.283185307179586;

using Samples = std::vector<float>;

// The time of sample i, in seconds.
inline double Time(size_t i)
{
    return double(i) / SampleRate;
}

// White noise, uniform in [-1, 1).
inline float Noise(Random& rnd)
{
    return float(rnd.Range(-1.0, 1.0));
}

// Oscillators, phase in cycles (0..1).
float Sine(double phase);
float Saw(double phase);
float Square(double phase, double duty = 0.5);
float Triangle(double phase);

// One-pole low-pass and high-pass filters; cutoff in Hz, set per sample.
class OnePole
{
public:
    float LowPass(float x, double cutoff);
    float HighPass(float x, double cutoff);

private:
    float low = 0;
};

// A state-variable filter (Chamberlin), for resonant band-pass and low-pass sweeps.
class StateVariable
{
public:
    // q: 0.5 (gentle) .. 10 (sharp).
    void Run(float x, double cutoff, double q);
    float low = 0, band = 0, high = 0;
};

// Exponential decay from 1 with the given time to fall to 1/e.
inline float Decay(double t, double tau)
{
    return float(std::exp(-t / tau));
}
// Rises over `attack` seconds, then decays with `tau`.
float AttackDecay(double t, double attack, double tau);

double MidiToHz(double note);

// The loudest a finished sound may be: 1 dB below full scale, so that neither the 16-bit
// rounding nor the Vorbis encoder's ripple can reach it.
constexpr float PeakCeiling = 0.8913f; // 10^(-1/20)

// Masters a sound: takes out its DC offset, fades the first and last few milliseconds so
// that it starts and stops without a click, and scales it so that the loudest sample is
// `peak` (never above PeakCeiling).
void Finish(Samples& s, float peak, double fadeInSeconds = 0.002, double fadeOutSeconds = 0.01);

std::vector<unsigned char> EncodeWav(const Samples& s);
// Mono Ogg Vorbis at the given quality (-0.1 .. 1), with a fixed stream serial number so that
// the bytes are the same on every run.
std::vector<unsigned char> EncodeOgg(const Samples& s, float quality, const std::string& title);

} // namespace AssetGen
