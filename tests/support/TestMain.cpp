#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// Every test program runs from the repository root, so data paths resolve as in the game,
// and with OpenAL Soft's silent output unless a test asks for another.
int main(int argc, char** argv)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::filesystem::current_path(VELM_SOURCE_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
