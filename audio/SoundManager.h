#pragma once

#include <SFML/Audio.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orvane
{

// The game's sound: one looping music track streamed while a match runs, and six short
// effects held in memory and played on one shared voice. A file that cannot be read is
// logged and the game plays on without it; nothing the audio library throws leaves here.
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
    // Plays the effect at that index at sfxVolume, cutting off the one still sounding.
    void PlaySFX(std::uint8_t index);

    const std::string& GetBGMPath() const { return bgmPath; }
    const sf::Music& GetMusic() const { return bgm; }
    const sf::Sound& GetVoice() const { return sfxVoice; }
    std::size_t BufferCount() const { return buffers.size(); }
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

private:
    // False, with nothing thrown, for a file the library cannot or must not decode.
    static bool LoadBuffer(sf::SoundBuffer& buffer, const std::string& path);
    bool OpenBGM(const std::string& path);

    std::map<std::string, std::uint8_t> sfxIndex;
    std::vector<sf::SoundBuffer> buffers;
    sf::Sound sfxVoice;
    sf::Music bgm;
};

} // namespace Orvane
