#include "engine/DataFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using Orvane::DataFile;

// Opening must never wait: a FIFO here would block the test for ever if it were opened
// the ordinary way, and /dev/zero would never end.
TEST(DataFile, OpensOnlyRegularFilesWithinTheLimit)
{
    VelmTest::TempDir dir;
    dir.Write("small.txt", "words");
    fs::create_directory(dir.Path() / "folder");
    ASSERT_EQ(mkfifo((dir.Path() / "fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir.Path() / "zero");
    fs::create_symlink(dir.Path() / "small.txt", dir.Path() / "link.txt");
    fs::create_symlink(dir.Path() / "gone.txt", dir.Path() / "dangling.txt");
    // Sparse files: their size costs no disk.
    dir.Write("limit.bin", "");
    fs::resize_file(dir.Path() / "limit.bin", DataFile::maxSize);
    dir.Write("over.bin", "");
    fs::resize_file(dir.Path() / "over.bin", DataFile::maxSize + 1);

    const struct
    {
        std::string name;
        bool opens, missing;
    } cases[] = {
        {"small.txt", true, false},  {"link.txt", true, false},
        {"limit.bin", true, false},  {"over.bin", false, false},
        {"absent.txt", false, true}, {"dangling.txt", false, true},
        {"folder", false, false},    {"fifo", false, false},
        {"zero", false, false},      {std::string("small.txt\0x", 11), false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DataFile file = DataFile::Open(dir.Path() / c.name);
        EXPECT_EQ(file.IsOpen(), c.opens);
        EXPECT_EQ(file.WasMissing(), c.missing);
    }
    EXPECT_FALSE(DataFile::Open("/dev/null").IsOpen());
}

// What is read is what was checked: the file opened, never the path again, and never more
// than its size at the check.
TEST(DataFile, ReadsTheFileItOpenedAsLargeAsItWasThen)
{
    VelmTest::TempDir dir;
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    const fs::path path = dir.Write("sheet.bin", bytes);
    DataFile file = DataFile::Open(path);
    ASSERT_TRUE(file.IsOpen());

    fs::rename(path, dir.Path() / "moved.bin");
    dir.Write("sheet.bin", "another file");
    std::ofstream(dir.Path() / "moved.bin", std::ios::binary | std::ios::app) << "grown since";

    std::string read;
    ASSERT_TRUE(file.ReadAll(read));
    EXPECT_EQ(file.Size(), bytes.size());
    EXPECT_TRUE(read == bytes) << read.size();

    // Seeks back and forth, inside and beyond what one read buffers.
    std::istream& stream = file.Stream();
    for (const std::size_t at : {150000u, 3u, 70000u, 70010u, 69990u, 199999u})
    {
        SCOPED_TRACE(at);
        stream.clear();
        ASSERT_TRUE(stream.seekg(static_cast<std::streamoff>(at)));
        EXPECT_EQ(static_cast<std::size_t>(stream.tellg()), at);
        EXPECT_EQ(stream.get(), static_cast<unsigned char>(bytes[at]));
    }
    EXPECT_EQ(stream.get(), std::char_traits<char>::eof());
    stream.clear();
    ASSERT_TRUE(stream.seekg(-2, std::ios_base::end));
    EXPECT_EQ(stream.get(), static_cast<unsigned char>(bytes[bytes.size() - 2]));
}

TEST(DataFile, PrintableEscapesWhatCannotBeShown)
{
    const struct
    {
        std::string text, shown;
    } cases[] = {
        {"Assets/Image/Player Idle.png", "Assets/Image/Player Idle.png"},
        {"\x89PNG\r\n\x1a\n", "\\x89PNG\\x0D\\x0A\\x1A\\x0A"},
        {std::string("a\0b\x7f", 4), "a\\x00b\\x7F"},
        {"Gr\xC3\xBCn \xE2\x82\xAC \xF0\x9F\x90\x8C", "Gr\xC3\xBCn \xE2\x82\xAC \xF0\x9F\x90\x8C"},
        // Cut, overlong, surrogate and C1 control sequences are no text.
        {"\xC3", "\\xC3"},
        {"\xE2\x82", "\\xE2\\x82"},
        {"\xC0\xAF", "\\xC0\\xAF"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"\xC2\x85", "\\xC2\\x85"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Orvane::Printable(c.text), c.shown) << c.shown;
}

} // namespace

namespace
{

// The system's own refusal is kept beside the game's message: without a free descriptor
// the file is there and readable, and only the system's reason says what went wrong.
TEST(DataFile, KeepsTheSystemsReasonForARefusedOpen)
{
    VelmTest::TempDir dir;
    const fs::path file = dir.Write("small.txt", "words");
    EXPECT_EQ(DataFile::Open(dir.Path() / "missing.txt").SystemReason(), "") << "the game's message says it";
    EXPECT_EQ(DataFile::Open(dir.Path()).SystemReason(), "") << "no file the game reads";

    std::optional<DataFile> opened;
    VelmTest::WithoutAFreeDescriptor([&] { opened.emplace(DataFile::Open(file)); });
    ASSERT_TRUE(opened.has_value());
    const DataFile& refused = *opened;
    EXPECT_FALSE(refused.IsOpen());
    EXPECT_FALSE(refused.WasMissing());
    EXPECT_EQ(refused.SystemReason(), std::strerror(EMFILE));
}

TEST(DataFile, ShownWordCutsALongWordAndSaysSo)
{
    const std::size_t cut = Orvane::maxShownWord;
    const struct
    {
        const char* what;
        std::string word;
        std::string shown;
    } cases[] = {
        {"short", "Hue", "Hue"},
        {"as long as allowed", std::string(cut, 'a'), std::string(cut, 'a')},
        {"one byte over", std::string(cut + 1, 'a'), std::string(cut, 'a') + "... (cut)"},
        {"ten megabytes", std::string(10 << 20, 'a'), std::string(cut, 'a') + "... (cut)"},
        // Bytes in the kept part are escaped; a letter split by the cut shows as escapes.
        {"control bytes", "\x1b[2J", "\\x1B[2J"},
        {"a letter split at the cut", std::string(cut - 1, 'a') + "\xC3\xA9" + "b",
         std::string(cut - 1, 'a') + "\\xC3... (cut)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Orvane::ShownWord(c.word), c.shown) << c.what;
}

} // namespace
