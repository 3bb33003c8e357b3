#include "audio/SoundManager.h"

#include "audio/SoundFile.h"
#include "engine/Engine.h"

#include <AL/alc.h>

#include <algorithm>
#include <exception>

namespace Orvane
{

namespace
{
// The system's refusal beside the game's message, when there was one.
std::string WithReason(const std::string& reason)
{
    return reason.empty() ? "" : ": " + reason;
}
} // namespace

SoundManager::SoundManager()
{
    // The device hold above made the library open its device and create and select its
    // context; without a context, it found no device.
    if (alcGetCurrentContext() == nullptr)
        return;
    voice = std::make_unique<sf::Sound>();
    bgm = std::make_unique<sf::Music>();
}

SoundManager::~SoundManager()
{
    if (!HasDevice())
        return;
    bgm->stop();
    voice->stop();
    voice->resetBuffer();
}

void SoundManager::LoadSounds()
{
    if (!HasDevice())
        Engine::GetLogger().LogError("No audio device: the game runs silent");
    LoadSFX("Assets/Sound/SFX/Fire.wav", "fireAttack");
    LoadSFX("Assets/Sound/SFX/Wind.wav", "windAttack");
    LoadSFX("Assets/Sound/SFX/Ice.wav", "iceAttack");
    LoadSFX("Assets/Sound/SFX/Electric.wav", "electicAttack");
    LoadSFX("Assets/Sound/SFX/normalAttack.wav", "normalAttack");
    LoadSFX("Assets/Sound/SFX/damaged.wav", "damaged");
}

void SoundManager::LoadSFX(std::string path, std::string name)
{
    sfxIndex[name] = static_cast<std::uint8_t>(slotCount++);
    if (!HasDevice())
        return;
    // Growing the list copies every buffer and frees the old ones, so the voice must not be
    // left attached to one of them; this also cuts an effect that is still sounding.
    voice->resetBuffer();
    buffers.emplace_back();
    std::string reason;
    if (!LoadBuffer(buffers.back(), path, reason))
        Engine::GetLogger().LogError("Failed to load the SFX : " + path + WithReason(reason));
}

bool SoundManager::LoadBuffer(sf::SoundBuffer& buffer, const std::string& path, std::string& reason)
{
    // Decoded whole here, so the file is closed again once the buffer holds the samples.
    SoundFile file(path);
    reason = file.SystemReason();
    if (!file.CanDecode(true))
        return false;
    // Whatever the library throws (it allocates as its decoders ask) is one more file that
    // did not load.
    try
    {
        return buffer.loadFromStream(file);
    }
    catch (const std::exception&)
    {
        buffer = sf::SoundBuffer();
        return false;
    }
}

bool SoundManager::OpenBGM(const std::string& path, std::string& reason)
{
    auto file = std::make_unique<SoundFile>(path);
    reason = file->SystemReason();
    if (!file->CanDecode(false))
        return false;
    bool opened = false;
    try
    {
        opened = bgm->openFromStream(*file);
    }
    catch (const std::exception&)
    {
        opened = false;
    }
    // The music reads the track it streams for as long as it plays it; the track before no
    // longer has a reader once the new one has been opened, whether or not that worked.
    bgmFile = std::move(file);
    return opened;
}

void SoundManager::PlayBGM(std::string path)
{
    // A failed open leaves the old track stopped. Starting the player anyway would run the
    // stream thread on nothing and report it playing for a moment; the game carries on
    // silent either way.
    if (!HasDevice())
        return;
    bgmHeld = false;
    bgm->stop();
    std::string reason;
    if (!OpenBGM(path, reason))
    {
        Engine::GetLogger().LogError("Faile to load the BGM : " + path + WithReason(reason));
        return;
    }
    bgm->setVolume(MusicLevel());
    bgm->setLoop(true);
    bgm->play();
}

void SoundManager::StopBGM()
{
    bgmHeld = false;
    if (HasDevice())
        bgm->stop();
}

void SoundManager::PauseBGM()
{
    if (!HasDevice() || bgm->getStatus() != sf::SoundSource::Playing)
        return;
    bgm->pause();
    bgmHeld = true;
}

void SoundManager::ResumeBGM()
{
    if (!HasDevice() || !bgmHeld)
        return;
    bgmHeld = false;
    bgm->play();
}

std::optional<std::uint8_t> SoundManager::IndexOf(const std::string& name) const
{
    const auto found = sfxIndex.find(name);
    if (found == sfxIndex.end())
        return std::nullopt;
    return found->second;
}

void SoundManager::PlaySFX(std::uint8_t index)
{
    // An index past the loaded effects plays nothing rather than reading outside the list.
    if (!HasDevice() || index >= buffers.size() || EffectsLevel() <= 0.0f)
        return;
    voice->setVolume(EffectsLevel());
    voice->setBuffer(buffers[index]);
    voice->play();
}

namespace
{
int VolumeStep(int percent, int step)
{
    const int clamped = std::clamp(percent, 0, 100);
    return (clamped + step / 2) / step * step;
}
} // namespace

void SoundManager::SetMusicVolume(int percent)
{
    musicPercent = VolumeStep(percent, volumeStep);
    if (HasDevice())
        bgm->setVolume(MusicLevel());
}

void SoundManager::SetEffectsVolume(int percent)
{
    effectsPercent = VolumeStep(percent, volumeStep);
    if (HasDevice())
        voice->setVolume(EffectsLevel());
}

void SoundManager::SetMuted(bool mute)
{
    muted = mute;
    if (HasDevice())
    {
        bgm->setVolume(MusicLevel());
        voice->setVolume(EffectsLevel());
    }
}

float SoundManager::MusicLevel() const
{
    return muted ? 0.0f : bgmVolume * static_cast<float>(musicPercent) / 100.0f;
}

float SoundManager::EffectsLevel() const
{
    return muted ? 0.0f : sfxVolume * static_cast<float>(effectsPercent) / 100.0f;
}

} // namespace Orvane
