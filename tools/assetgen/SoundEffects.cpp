// The six sound effects, each under a second: a roaring fire burst, a rushing gust, a
// crystal crack with chimes, an electric zap, a sword swish and a hurt thump.
#include <cmath>

#include "Art.h"
#include "Synth.h"

namespace AssetGen
{

namespace
{
Samples Silence(double seconds)
{
    return Samples(size_t(seconds * SampleRate), 0.0f);
}

Samples Fire()
{
    Samples s = Silence(0.8);
    Random rnd(1);
    OnePole body, rumbleFilter;
    StateVariable roar;
    double rumblePhase = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = Time(i);
        const float n = Noise(rnd);
        // The whoosh: noise whose brightness flares up and settles.
        const double cutoff = 300 + 3200 * AttackDecay(t, 0.06, 0.18);
        roar.Run(n, cutoff, 1.2);
        float v = 0.8f * roar.low * AttackDecay(t, 0.02, 0.28);
        // A low rumble under it, falling in pitch.
        rumblePhase += (70.0 - 30.0 * t) / SampleRate;
        v += 0.5f * Sine(rumblePhase) * AttackDecay(t, 0.01, 0.22);
        v += 0.35f * rumbleFilter.LowPass(n, 200) * AttackDecay(t, 0.01, 0.3) * 3.0f;
        // Crackles: short bright pops scattered through the tail.
        if (rnd.Chance(0.0009 * (1.0 - t)))
        {
            const size_t len = size_t(rnd.Range(40, 160));
            const float amp = float(rnd.Range(0.3, 0.7));
            for (size_t k = 0; k < len && i + k < s.size(); ++k)
            {
                s[i + k] += amp * Noise(rnd) * float(1.0 - double(k) / len);
            }
        }
        s[i] += body.HighPass(v, 30);
    }
    Finish(s, 0.89f, 0.003, 0.05);
    return s;
}

Samples Wind()
{
    Samples s = Silence(0.85);
    Random rnd(2);
    StateVariable gust;
    double whistle = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = Time(i);
        const double u = t / 0.85;
        // A band of noise that sweeps up as the blade passes and falls away.
        const double centre = 350 + 1700 * std::sin(3.14159 * std::pow(u, 0.7));
        const float n = Noise(rnd);
        gust.Run(n, centre, 3.0);
        const float swell = float(std::sin(3.14159 * std::pow(u, 0.6)));
        float v = gust.band * swell;
        // A faint whistle riding the gust.
        whistle += centre * 1.5 / SampleRate;
        v += 0.06f * Sine(whistle) * swell * swell;
        s[i] = v;
    }
    Finish(s, 0.85f, 0.005, 0.05);
    return s;
}

Samples Ice()
{
    Samples s = Silence(0.9);
    Random rnd(3);
    OnePole crackFilter;
    // The crack: a sharp bright burst.
    for (size_t i = 0; i < size_t(0.06 * SampleRate); ++i)
    {
        const double t = Time(i);
        s[i] += 0.9f * crackFilter.HighPass(Noise(rnd), 2500) * Decay(t, 0.012);
    }
    // Chimes: bell partials of a few high notes, struck one after another.
    const double notes[5] = {88, 91, 95, 100, 96}; // E6 G6 B6 E7 C7
    for (int k = 0; k < 5; ++k)
    {
        const size_t start = size_t((0.015 + 0.06 * k) * SampleRate);
        const double f = MidiToHz(notes[k]);
        const double ratios[3] = {1.0, 2.76, 5.4};
        const double amps[3] = {0.5, 0.22, 0.1};
        for (size_t i = start; i < s.size(); ++i)
        {
            const double t = Time(i - start);
            float v = 0;
            for (int p = 0; p < 3; ++p)
            {
                v += float(amps[p]) * Sine(f * ratios[p] * t) * AttackDecay(t, 0.003, 0.22 / (1 + p));
            }
            s[i] += v * (k == 0 ? 1.0f : 0.7f);
        }
    }
    Finish(s, 0.85f, 0.001, 0.1);
    return s;
}

Samples Electric()
{
    Samples s = Silence(0.7);
    Random rnd(4);
    OnePole tone, hiss;
    double phase = 0, buzzPhase = 0;
    int gateLeft = 0;
    float gate = 1, smoothGate = 1;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = Time(i);
        // The zap: a saw diving from high to low at the start.
        const double zapFreq = 1800 * std::exp(-t / 0.05) + 90;
        phase += zapFreq / SampleRate;
        float v = 0.6f * Saw(phase) * AttackDecay(t, 0.002, 0.12);
        // The buzz: a square at mains-hum pitch, jittered, switched on and off in random bursts.
        buzzPhase += (120 + rnd.Range(-25, 25)) / SampleRate;
        if (--gateLeft <= 0)
        {
            gate = rnd.Chance(0.7) ? 1.0f : 0.15f;
            gateLeft = int(rnd.Range(300, 1600));
        }
        // The gate moves over a few milliseconds: crackling, not clicking.
        smoothGate += (gate - smoothGate) * 0.004f;
        v += 0.35f * Square(buzzPhase, 0.3) * smoothGate * AttackDecay(t, 0.01, 0.25);
        // Sizzle on top.
        v += 0.35f * hiss.HighPass(Noise(rnd), 4000) * smoothGate * AttackDecay(t, 0.005, 0.2);
        s[i] = tone.LowPass(v, 7000);
    }
    Finish(s, 0.8f, 0.002, 0.06);
    return s;
}

Samples NormalAttack()
{
    Samples s = Silence(0.3);
    Random rnd(5);
    StateVariable swish;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = Time(i);
        // A quick band of noise falling from bright to dull: the blade cutting the air.
        const double centre = 600 + 3800 * std::exp(-t / 0.06);
        swish.Run(Noise(rnd), centre, 2.0);
        s[i] = swish.band * AttackDecay(t, 0.015, 0.06);
    }
    Finish(s, 0.8f, 0.002, 0.04);
    return s;
}

Samples Damaged()
{
    Samples s = Silence(0.4);
    Random rnd(6);
    OnePole click, grunt;
    double thump = 0, voice = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = Time(i);
        // The hit: a low thump dropping in pitch.
        thump += (160 * std::exp(-t / 0.06) + 55) / SampleRate;
        float v = 0.9f * Sine(thump) * AttackDecay(t, 0.002, 0.09);
        // A short grunt: a soft square sliding down.
        voice += (330 - 260 * t) / SampleRate;
        v += 0.25f * grunt.LowPass(Square(voice, 0.4), 1200) * AttackDecay(t, 0.01, 0.07);
        v += 0.4f * click.LowPass(Noise(rnd), 1500) * Decay(t, 0.015);
        s[i] = v;
    }
    Finish(s, 0.85f, 0.001, 0.05);
    return s;
}
} // namespace

void MakeSoundEffects(Output& out)
{
    out.Binary("Assets/Sound/SFX/Fire.wav", EncodeWav(Fire()));
    out.Binary("Assets/Sound/SFX/Wind.wav", EncodeWav(Wind()));
    out.Binary("Assets/Sound/SFX/Ice.wav", EncodeWav(Ice()));
    out.Binary("Assets/Sound/SFX/Electric.wav", EncodeWav(Electric()));
    out.Binary("Assets/Sound/SFX/normalAttack.wav", EncodeWav(NormalAttack()));
    out.Binary("Assets/Sound/SFX/damaged.wav", EncodeWav(Damaged()));
}

} // namespace AssetGen
