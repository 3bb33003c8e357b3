#pragma once

#include "audio/SoundFile.h"

#include <SFML/Audio.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvane
{

// The game's sound: one looping music track streamed while a match runs, and six short
// effects held in memory and played on one shared voice. A file that cannot be read is
// logged and the game plays on without it; nothing the audio library throws leaves here.
//
// Without a working audio device (no sound card, no usable backend) the game runs silent:
// LoadSounds logs that once, and every call is then a quiet no-op that touches no audio
// object, because each failed call of the audio library would report itself on standard
// error. The effects' names still get their usual indices.
class SoundManager
{
public:
    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Loads the six effects in the order of their index members below.
    void LoadSounds();
    // Appends one buffer and records its index under the name; a file that fails to load
    // keeps its (silent) slot, so the indices after it do not shift.
    void LoadSFX(std::string path, std::string name);
    // Opens the track and plays it from the start, looping, at bgmVolume.
    void PlayBGM(std::string path);
    void StopBGM();
    // Holds the music where it is, and goes on from there. Resuming plays only music that
    // the pause held: a track stopped or never opened stays silent.
    void PauseBGM();
    void ResumeBGM();
    // Plays the effect at that index at the effects' level, cutting off the one still
    // sounding. Nothing starts while the effects' level is 0.
    void PlaySFX(std::uint8_t index);

    // The player's volumes, in percent of the mastered levels (bgmVolume, sfxVolume): 0 to
    // 100 in steps of volumeStep; a value between steps is rounded to the nearest, one
    // outside the range is clamped. Muting silences both channels and keeps their volumes.
    // A change is heard at once, on the music playing and on the effect sounding.
    void SetMusicVolume(int percent);
    void SetEffectsVolume(int percent);
    void SetMuted(bool mute);
    int GetMusicVolume() const { return musicPercent; }
    int GetEffectsVolume() const { return effectsPercent; }
    bool IsMuted() const { return muted; }
    // What the audio library is told, on its 0-100 scale: the mastered level scaled by the
    // channel's volume, 0 while muted.
    float MusicLevel() const;
    float EffectsLevel() const;

    // Whether the audio library opened a device and made its context current.
    bool HasDevice() const { return voice != nullptr; }
    const std::string& GetBGMPath() const { return bgmPath; }
    // Only with a device: there are no music or voice objects without one.
    const sf::Music& GetMusic() const { return *bgm; }
    const sf::Sound& GetVoice() const { return *voice; }
    // The effect slots recorded so far, loaded or not.
    std::size_t BufferCount() const { return slotCount; }
    // The index recorded for an effect name; empty for a name never loaded.
    std::optional<std::uint8_t> IndexOf(const std::string& name) const;

    const std::string bgmPath = "Assets/Sound/BGM/battleThemeA.ogg";
    const std::uint8_t fireAttackSFX = 0;
    const std::uint8_t windAttackSFX = 1;
    const std::uint8_t iceAttackSFX = 2;
    const std::uint8_t electricAttackSFX = 3;
    const std::uint8_t normalAttackSFX = 4;
    const std::uint8_t damagedSFX = 5;
    const float bgmVolume = 8.0f; // SFML's 0-100 scale
    const float sfxVolume = 15.0f;
    static constexpr int volumeStep = 10;

private:
    // Holds the audio library's device open while the manager lives: the library opens it
    // for its first audio object and closes it after the last. This one is first, and makes
    // no audio call of its own.
    struct DeviceHold : sf::AlResource
    {
    };

    // False, with nothing thrown, for a file the library cannot or must not decode.
    // Both leave the system's reason in `reason` when it refused to open the file.
    static bool LoadBuffer(sf::SoundBuffer& buffer, const std::string& path, std::string& reason);
    bool OpenBGM(const std::string& path, std::string& reason);

    DeviceHold deviceHold; // constructed first, destroyed last
    std::map<std::string, std::uint8_t> sfxIndex;
    std::size_t slotCount = 0;
    std::vector<sf::SoundBuffer> buffers;
    // The open track the music streams from; declared before it, so it outlives the music.
    std::unique_ptr<SoundFile> bgmFile;
    // Made only when there is a device; both null without one.
    std::unique_ptr<sf::Sound> voice;
    std::unique_ptr<sf::Music> bgm;
    int musicPercent = 100;
    int effectsPercent = 100;
    bool muted = false;
    bool bgmHeld = false; // PauseBGM held a playing track
};

} // namespace Orvane
