#include "sprites/WordReader.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Orvane
{

namespace
{

// from_chars takes no '+', which a hand-written data file may well carry.
const char* SkipPlus(const std::string& word)
{
    const char* first = word.data();
    if (word.size() > 1 && word[0] == '+' && word[1] != '-')
        ++first;
    return first;
}

} // namespace

DataFile WordReader::Open(const std::filesystem::path& path, const std::string& extension)
{
    if (path.extension() != extension)
        throw std::runtime_error("Bad Filetype.  " + ShownWord(path.generic_string()) +
                                 " not a sprite info file (" + extension + ")");
    DataFile file = DataFile::Open(path);
    if (!file.IsOpen())
    {
        const std::string& reason = file.SystemReason();
        throw std::runtime_error("Failed to load " + ShownWord(path.generic_string()) +
                                 (reason.empty() ? "" : ": " + reason));
    }
    return file;
}

WordReader::WordReader(std::istream& text_, const std::string& path_, std::vector<std::string>& errors_)
    : text(text_), path(path_), errors(errors_)
{
}

void WordReader::Finish()
{
    if (leftOut > 0)
        errors.push_back(std::to_string(leftOut) + " more error lines for " + Printable(path) + " left out");
    leftOut = 0;
}

void WordReader::Error(const std::string& line)
{
    if (errors.size() < maxErrors)
        errors.push_back(Printable(line));
    else
        ++leftOut;
}

bool WordReader::Next(std::string& word)
{
    // Read by hand rather than with >>, which would hold a word of any length: a file of one
    // 60 MB word would take hundreds of megabytes. Past maxWordBytes a word is only skipped;
    // no keyword, number or path is that long, so the cut word is reported like any bad one.
    word.clear();
    std::streambuf& bytes = *text.rdbuf();
    const auto isSpace = [](int c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    constexpr int end = std::char_traits<char>::eof();
    int c = bytes.sgetc();
    while (c != end && isSpace(c))
        c = bytes.snextc();
    if (c == end)
        return false;
    for (; c != end && !isSpace(c); c = bytes.snextc())
        if (word.size() < maxWordBytes)
            word += static_cast<char>(c);
    // An editor may open a file with a UTF-8 byte-order mark: it is no part of the first word,
    // and alone it is no word at all.
    static const std::string byteOrderMark = "\xEF\xBB\xBF";
    if (first && word.compare(0, byteOrderMark.size(), byteOrderMark) == 0)
    {
        first = false;
        word.erase(0, byteOrderMark.size());
        return !word.empty() || Next(word);
    }
    first = false;
    return true;
}

bool WordReader::Arguments(const std::string& keyword, std::string* words, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (!Next(words[i]))
        {
            Error("Missing argument for " + keyword + " in " + path);
            return false;
        }
    }
    return true;
}

std::optional<int> WordReader::Integer(const std::string& keyword, const std::string& word)
{
    const char* last = word.data() + word.size();
    int value = 0;
    const auto [end, fault] = std::from_chars(SkipPlus(word), last, value);
    if (fault != std::errc() || end != last)
    {
        BadNumber(keyword, word);
        return std::nullopt;
    }
    return value;
}

std::optional<float> WordReader::Number(const std::string& keyword, const std::string& word)
{
    const char* last = word.data() + word.size();
    float value = 0.0f;
    const auto [end, fault] = std::from_chars(SkipPlus(word), last, value, std::chars_format::general);
    // Infinity and NaN would only turn into frames that never end or rectangles nothing
    // overlaps, so they count as typing mistakes too.
    if (fault != std::errc() || end != last || !std::isfinite(value))
    {
        BadNumber(keyword, word);
        return std::nullopt;
    }
    return value;
}

void WordReader::BadNumber(const std::string& keyword, const std::string& word)
{
    Error("Bad number " + ShownWord(word) + " for " + keyword + " in " + path);
}

} // namespace Orvane
