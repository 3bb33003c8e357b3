#include "sprites/WordReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
using Orvane::WordReader;

// A word is kept up to maxWordBytes, byte for byte; the rest of a longer one is read past,
// and the word after it comes whole.
TEST(WordReader, KeepsAWordUpToItsBoundAndReadsPastTheRest)
{
    const std::size_t bound = WordReader::maxWordBytes;
    const struct
    {
        const char* what;
        std::size_t length;
        std::size_t kept;
    } cases[] = {
        {"one byte short of the bound", bound - 1, bound - 1},
        {"as long as the bound", bound, bound},
        {"one byte over", bound + 1, bound},
        {"a megabyte", 1 << 20, bound},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::istringstream text(std::string(c.length, 'w') + "\tnext");
        std::vector<std::string> errors;
        WordReader reader(text, "f.spt", errors);
        std::string word;
        ASSERT_TRUE(reader.Next(word));
        EXPECT_EQ(word, std::string(c.kept, 'w'));
        ASSERT_TRUE(reader.Next(word));
        EXPECT_EQ(word, "next");
        EXPECT_FALSE(reader.Next(word));
        EXPECT_TRUE(errors.empty());
    }
}

} // namespace
