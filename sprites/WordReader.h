#pragma once

#include "engine/DataFile.h"

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace Orvane
{

// The word layer shared by the game's text data readers: whitespace-separated words, and
// number arguments that either read whole or are reported. Every call consumes at least
// the word it looks at, so a reader built on it always reaches the end of its input.
class WordReader
{
public:
    // Past this many error lines for one file, the rest are counted, not kept: a file of
    // millions of bad words must not become millions of log lines.
    static constexpr std::size_t maxErrors = 100;
    // The most of one word that is kept; the rest of a longer word is read past.
    static constexpr std::size_t maxWordBytes = 4096;

    // Opens a data file for reading, the one way every reader of the game's text data does.
    // Throws std::runtime_error "Bad Filetype.  <path> not a sprite info file (<extension>)"
    // when the path does not end in exactly extension (the game's own wording for both kinds),
    // and "Failed to load <path>" when it cannot be opened or is no data file the game reads
    // (DataFile::Open). Paths show forward slashes.
    static DataFile Open(const std::filesystem::path& path, const std::string& extension);

    // Reads from text; faults are appended to errors, naming path (as the messages show it).
    // Both must outlive the reader.
    WordReader(std::istream& text, const std::string& path, std::vector<std::string>& errors);

    // Ends the file's error lines: adds the one that counts those left out, if any were.
    void Finish();

    // The next word, cut to maxWordBytes; false once the input holds no further word. A UTF-8
    // byte-order mark that opens the input is skipped.
    bool Next(std::string& word);

    // Reads the count words that follow keyword into words. False, with one error line,
    // when the input ends first.
    bool Arguments(const std::string& keyword, std::string* words, int count);

    // The word as a whole decimal integer (an optional leading sign) or as a finite decimal
    // number; an error line naming keyword and the word otherwise.
    std::optional<int> Integer(const std::string& keyword, const std::string& word);
    std::optional<float> Number(const std::string& keyword, const std::string& word);

    // Appends text as one error line, with bytes that cannot be shown as escapes; past
    // maxErrors it is only counted. A word from the file quoted in it goes through ShownWord.
    void Error(const std::string& text);
    const std::string& Path() const { return path; }

private:
    void BadNumber(const std::string& keyword, const std::string& word);

    std::istream& text;
    const std::string& path;
    std::vector<std::string>& errors;
    bool first = true;
    std::size_t leftOut = 0;
};

} // namespace Orvane
