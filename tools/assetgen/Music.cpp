// "Battle Theme A": 20 bars in A minor at 150 beats a minute, 32 seconds that loop
// seamlessly. Every note is mixed into a circular buffer, so the tails that ring past the
// end land at the start and the loop point cannot click or gap.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "Art.h"
#include "Synth.h"

namespace AssetGen
{

namespace
{
constexpr int Bars = 20;
constexpr int StepsPerBar = 16;                           // sixteenth notes
constexpr size_t StepSamples = SampleRate * 60 / 150 / 4; // 4410 samples
constexpr size_t LoopSamples = StepSamples * StepsPerBar * Bars;

class Track
{
public:
    Track() : mix(LoopSamples, 0.0f) {}

    // Adds a rendered note at a step, wrapping round the loop.
    void Add(size_t step, const Samples& note, float gain)
    {
        const size_t start = step * StepSamples;
        for (size_t i = 0; i < note.size(); ++i)
        {
            mix[(start + i) % LoopSamples] += note[i] * gain;
        }
    }

    Samples mix;
};

// ---- Instruments ------------------------------------------------------------------------------
Samples Kick()
{
    Samples s(size_t(0.3 * SampleRate));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = Time(i);
        phase += (45 + 110 * std::exp(-t / 0.03)) / SampleRate;
        s[i] = Sine(phase) * AttackDecay(t, 0.001, 0.12);
    }
    return s;
}

Samples Snare()
{
    Samples s(size_t(0.22 * SampleRate));
    Random rnd(21);
    OnePole hp;
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = Time(i);
        phase += 190.0 / SampleRate;
        s[i] = 0.5f * Sine(phase) * Decay(t, 0.04) + 0.7f * hp.HighPass(Noise(rnd), 1200) * Decay(t, 0.07);
    }
    return s;
}

Samples Hat(double tau)
{
    Samples s(size_t((tau * 5 + 0.01) * SampleRate));
    Random rnd(22);
    OnePole hp;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = Time(i);
        s[i] = hp.HighPass(Noise(rnd), 7000) * AttackDecay(t, 0.001, tau);
    }
    return s;
}

// A plucked saw bass through a closing low-pass.
Samples Bass(double note, double seconds)
{
    Samples s(size_t((seconds + 0.05) * SampleRate));
    StateVariable f;
    const double hz = MidiToHz(note);
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = Time(i);
        const float osc = 0.6f * Saw(hz * t) + 0.4f * Square(hz * t * 0.5, 0.5);
        f.Run(osc, 250 + 1400 * std::exp(-t / 0.07), 1.4);
        const float env =
            t < seconds ? AttackDecay(t, 0.004, 0.5) : AttackDecay(t, 0.004, 0.5) * Decay(t - seconds, 0.01);
        s[i] = f.low * env;
    }
    return s;
}

// A short pulse pluck for the arpeggio.
Samples Pluck(double note)
{
    Samples s(size_t(0.22 * SampleRate));
    OnePole lp;
    const double hz = MidiToHz(note);
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = Time(i);
        s[i] =
            lp.LowPass(Square(hz * t, 0.25), 3200 * std::exp(-t / 0.08) + 400) * AttackDecay(t, 0.002, 0.06);
    }
    return s;
}

// The lead: two slightly detuned pulses with a delayed vibrato.
Samples Lead(double note, double seconds)
{
    Samples s(size_t((seconds + 0.12) * SampleRate));
    OnePole lp;
    const double hz = MidiToHz(note);
    double p1 = 0, p2 = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = Time(i);
        const double vib =
            1.0 + 0.006 * std::sin(TwoPi * 5.5 * t) * std::min(1.0, std::max(0.0, (t - 0.12) * 5));
        p1 += hz * vib / SampleRate;
        p2 += hz * vib * 1.004 / SampleRate;
        const float osc = 0.5f * Square(p1, 0.5) + 0.5f * Square(p2, 0.35);
        float env = float(std::min(1.0, t / 0.01)) * (0.75f + 0.25f * Decay(t, 0.15));
        if (t > seconds)
        {
            env *= Decay(t - seconds, 0.03);
        }
        s[i] = lp.LowPass(osc, 2600) * env;
    }
    return s;
}

// A soft pad chord held for a bar.
Samples Pad(const std::vector<double>& notes, double seconds)
{
    Samples s(size_t((seconds + 0.3) * SampleRate));
    OnePole lp;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = Time(i);
        float v = 0;
        for (double n : notes)
        {
            const double hz = MidiToHz(n);
            v += Saw(hz * t) + Saw(hz * 1.006 * t + 0.3);
        }
        float env = float(std::min(1.0, t / 0.15));
        if (t > seconds)
        {
            env *= Decay(t - seconds, 0.08);
        }
        s[i] = lp.LowPass(v, 900) * env / float(notes.size());
    }
    return s;
}

// ---- The score --------------------------------------------------------------------------------
struct Chord
{
    int root;               // midi note of the bass root
    std::vector<int> tones; // chord tones for the arpeggio and the pad (midi)
};

const Chord Am{45, {57, 60, 64}}, F{41, {53, 57, 60}}, G{43, {55, 59, 62}}, E{40, {56, 59, 64}},
    Em{40, {55, 59, 64}};

const std::vector<Chord>& Progression()
{
    static const std::vector<Chord> bars = {
        Am, Am, F,  G,  Am, Am, F, E, // A
        F,  G,  Em, Am, F,  G,  E, E, // B
        Am, F,  G,  E,                // bridge back to the top
    };
    return bars;
}

// Melody, one line per bar: note names with octave and length in sixteenths; "-" rests.
const std::vector<std::string>& Melody()
{
    static const std::vector<std::string> bars = {
        "E5:4 A5:4 G5:2 E5:2 D5:2 E5:2",
        "C5:4 B4:2 C5:2 D5:4 E5:4",
        "F5:4 E5:2 D5:2 C5:4 A4:4",
        "B4:4 C5:2 D5:2 G4:8",
        "E5:4 A5:4 B5:2 C6:2 B5:2 A5:2",
        "G5:4 E5:4 A5:4 E5:4",
        "F5:4 G5:2 F5:2 E5:4 D5:4",
        "E5:6 D5:2 C5:4 B4:4",
        "A5:6 G5:2 F5:4 A5:4",
        "G5:6 F5:2 D5:4 B4:4",
        "E5:6 G5:2 B5:4 G5:4",
        "A5:8 C6:4 B5:4",
        "C6:6 B5:2 A5:4 F5:4",
        "D6:6 C6:2 B5:4 G5:4",
        "G#5:4 B5:4 E6:8",
        "D6:4 C6:4 B5:4 G#5:4",
        "-:16",
        "-:16",
        "D5:4 E5:4 F5:4 G5:4",
        "G#5:4 A5:4 B5:4 -:4",
    };
    return bars;
}

int NoteNumber(const std::string& name)
{
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    int n = semis[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
    {
        ++n;
        ++i;
    }
    const int octave = name[i] - '0';
    return n + 12 * (octave + 1);
}
} // namespace

void MakeMusic(Output& out)
{
    const double step = double(StepSamples) / SampleRate;
    Track drums, bass, arp, lead, pad;
    const Samples kick = Kick(), snare = Snare(), hat = Hat(0.012), openHat = Hat(0.05);

    for (int bar = 0; bar < Bars; ++bar)
    {
        const size_t first = size_t(bar) * StepsPerBar;
        const Chord& chord = Progression()[size_t(bar)];
        const bool bridge = bar >= 16 && bar < 18;
        const bool build = bar >= 18;

        // Drums: four-on-the-floor push with an offbeat kick, backbeat snare, driving hats.
        for (int s = 0; s < StepsPerBar; ++s)
        {
            const size_t at = first + size_t(s);
            const bool kickHere = bridge ? s == 0 : (s % 8 == 0 || s == 6 || (s == 14 && bar % 2 == 1));
            if (kickHere)
            {
                drums.Add(at, kick, 0.9f);
            }
            if (!bridge && (s == 4 || s == 12))
            {
                drums.Add(at, snare, 0.55f);
            }
            if (build && bar == 19 && s >= 8)
            {
                drums.Add(at, snare, 0.2f + 0.04f * float(s - 8)); // a roll back into the top
            }
            if (s % 2 == 0)
            {
                drums.Add(at, s % 4 == 2 ? openHat : hat, s % 4 == 2 ? 0.16f : 0.12f);
            }
            else if (!bridge)
            {
                drums.Add(at, hat, 0.06f);
            }
        }

        // Bass: driving eighths on the root with an octave jump.
        for (int e = 0; e < 8; ++e)
        {
            if (bridge && e % 4 != 0)
            {
                continue;
            }
            const int note = chord.root + ((e == 3 || e == 7) ? 12 : 0);
            bass.Add(first + size_t(e) * 2, Bass(note, bridge ? step * 7.5 : step * 1.7), 0.5f);
        }

        // Arpeggio: chord tones rising and falling in sixteenths.
        const int order[8] = {0, 1, 2, 3, 2, 1, 0, 1};
        for (int s = 0; s < StepsPerBar; ++s)
        {
            const int idx = order[s % 8];
            const int note = idx == 3 ? chord.tones[0] + 12 : chord.tones[size_t(idx)];
            arp.Add(first + size_t(s), Pluck(note), (s % 4 == 0) ? 0.2f : 0.13f);
        }

        // Pad.
        std::vector<double> padNotes(chord.tones.begin(), chord.tones.end());
        pad.Add(first, Pad(padNotes, step * StepsPerBar), 0.16f);

        // Lead.
        std::istringstream words(Melody()[size_t(bar)]);
        std::string word;
        size_t at = first;
        while (words >> word)
        {
            const size_t colon = word.find(':');
            const int len = std::stoi(word.substr(colon + 1));
            if (word[0] != '-')
            {
                lead.Add(at, Lead(NoteNumber(word.substr(0, colon)), step * len * 0.92), 0.32f);
            }
            at += size_t(len);
        }
    }

    // A simple echo on the lead, wrapping like everything else.
    Samples echoLead = lead.mix;
    const size_t delay = StepSamples * 3;
    for (size_t i = 0; i < LoopSamples; ++i)
    {
        echoLead[(i + delay) % LoopSamples] += 0.28f * lead.mix[i];
    }

    Samples mix(LoopSamples);
    for (size_t i = 0; i < LoopSamples; ++i)
    {
        const float v = drums.mix[i] + bass.mix[i] + arp.mix[i] + pad.mix[i] + echoLead[i];
        mix[i] = float(std::tanh(v * 1.1)); // gentle saturation keeps peaks round
    }
    // No fades, since the end runs straight into the start. The peak leaves room for the
    // encoder's ripple, which lifts the loudest decoded samples above the input's.
    Finish(mix, 0.75f, 0.0, 0.0);
    out.Binary("Assets/Sound/BGM/battleThemeA.ogg", EncodeOgg(mix, 0.25f, "Battle Theme A"));
}

} // namespace AssetGen
