#pragma once

#include "engine/DataFile.h"

#include <SFML/System/InputStream.hpp>

#include <filesystem>
#include <string>

namespace Orvane
{

// A sound file opened once through DataFile and handed to the audio library's loaders as
// their input stream, so the library never opens the path by itself. It also says what
// the sound manager asks of a file before the library may decode it: the library believes
// the sizes a header claims. It allocates all the samples a WAV header promises before
// reading one (gigabytes for a 44-byte file), and divides by a sample size of zero when the
// samples come before their format.
class SoundFile : public sf::InputStream
{
public:
    // Opens path; IsOpen is false when it is no data file the game reads.
    explicit SoundFile(const std::filesystem::path& path);

    bool IsOpen() const { return file.IsOpen(); }
    // The system's reason when it refused the open (no free descriptor, no permission);
    // empty otherwise.
    const std::string& SystemReason() const { return file.SystemReason(); }

    // True when the file is open and, for a RIFF WAVE file, every chunk up to the samples
    // lies within the file's real size and a format of whole-byte samples comes before
    // them. Other formats are left to their decoders. With inMemory, the samples the header
    // claims must also fit in DataFile::maxSize once decoded, since a sound effect is
    // decoded whole. Leaves the stream at the start of the file.
    bool CanDecode(bool inMemory);

    // The audio library's reads; -1 for a failure, as it expects.
    sf::Int64 read(void* data, sf::Int64 size) override;
    sf::Int64 seek(sf::Int64 position) override;
    sf::Int64 tell() override;
    sf::Int64 getSize() override;

private:
    DataFile file;
};

} // namespace Orvane
