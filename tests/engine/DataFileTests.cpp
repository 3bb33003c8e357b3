#include "engine/DataFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace
{

namespace fs = std::filesystem;
using Orvane::DataFile;

// Every reader asks this before opening anything, so each answer must come from the file
// system's description alone: a FIFO here would block the test for ever if it were opened.
TEST(DataFile, OnlyRegularFilesWithinTheLimitAreRead)
{
    VelmTest::TempDir dir;
    dir.Write("small.txt", "words");
    fs::create_directory(dir.Path() / "folder");
    ASSERT_EQ(mkfifo((dir.Path() / "fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir.Path() / "zero");
    fs::create_symlink(dir.Path() / "small.txt", dir.Path() / "link.txt");
    // Sparse files: their size costs no disk.
    dir.Write("limit.bin", "");
    fs::resize_file(dir.Path() / "limit.bin", DataFile::maxSize);
    dir.Write("over.bin", "");
    fs::resize_file(dir.Path() / "over.bin", DataFile::maxSize + 1);

    const struct
    {
        std::string name;
        bool canRead, canWrite;
    } cases[] = {
        {"small.txt", true, true},
        {"link.txt", true, true},
        {"limit.bin", true, true},
        {"over.bin", false, true},
        {"absent.txt", false, true},
        {"folder", false, false},
        {"fifo", false, false},
        {"zero", false, false},
        {std::string("small.txt\0x", 11), false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataFile::CanRead(dir.Path() / c.name), c.canRead);
        EXPECT_EQ(DataFile::CanWrite(dir.Path() / c.name), c.canWrite);
    }
    EXPECT_FALSE(DataFile::CanRead("/dev/null"));
    EXPECT_FALSE(DataFile::CanWrite("/dev/null"));
}

} // namespace
