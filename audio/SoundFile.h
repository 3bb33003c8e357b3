#pragma once

#include <filesystem>

namespace Orvane
{

// What the sound manager asks of a file before the audio library may decode it. The
// library believes the sizes a header claims: it allocates all the samples a WAV header
// promises before reading one (gigabytes for a 44-byte file), and divides by a sample size
// of zero when the samples come before their format.
class SoundFile
{
public:
    // True when path is a data file the game reads (DataFile::CanRead) and, for a RIFF WAVE
    // file, every chunk up to the samples lies within the file's real size and a format of
    // whole-byte samples comes before them. Other formats are left to their decoders. With
    // inMemory, the samples the header claims must also fit in DataFile::maxSize once
    // decoded, since a sound effect is decoded whole.
    static bool CanDecode(const std::filesystem::path& path, bool inMemory);
};

} // namespace Orvane
