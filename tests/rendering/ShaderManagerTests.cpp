/*
 * Loads the default shader programs into a fresh ShaderManager and checks their order, their
 * lifetime and what remains after a failed load. GL itself is asked, through glIsProgram, whether
 * a program still exists.
 */
#include "RenderingTestSupport.h"

#include "rendering/ShaderManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Orvane::ShaderManager;

namespace
{

class ShaderManagerTest : public testing::Test
{
protected:
    void SetUp() override { VelmTest::EnsureWindow(); }
};

TEST_F(ShaderManagerTest, LoadsTheThreeProgramsInTableOrderAndReleasesThemWhenDestroyed)
{
    // Declared outside the block so the GL names can still be checked once the manager is gone.
    std::vector<GLuint> programs;
    {
        ShaderManager manager;
        manager.LoadDefaultShaders();
        ASSERT_EQ(manager.Count(), 3u);
        const char* const names[] = {"Default Shader", "Basic Model to NDC Shader", "Animation Shader"};
        for (std::size_t index = 0; index < 3; ++index)
        {
            EXPECT_EQ(manager.GetShader(index)->GetName(), names[index]);
            programs.push_back(manager.GetShader(index)->GetHandle());
            EXPECT_TRUE(glIsProgram(programs.back()));
        }
        EXPECT_THROW(manager.GetShader(3), std::out_of_range);
    }
    for (GLuint program : programs)
        EXPECT_FALSE(glIsProgram(program)) << "program " << program;
}

TEST_F(ShaderManagerTest, MissingAnimationFragmentKeepsTheProgramsBuiltBeforeIt)
{
    VelmTest::TempDir dir;
    VelmTest::CopyShaderFolder(dir.Path(), "animation.frag");
    ShaderManager manager;
    // Stays empty if nothing is thrown, which tells a load that succeeded from one that failed
    // with an empty message.
    std::optional<std::string> message;
    {
        // The shader paths are relative, so the load must run from the copied folder; the block
        // restores the working directory before the checks.
        VelmTest::WorkingDirectory inCopy(dir.Path());
        try
        {
            manager.LoadDefaultShaders();
        }
        catch (const std::runtime_error& error)
        {
            message = error.what();
        }
    }
    ASSERT_TRUE(message.has_value()) << "the programs were all built";
    EXPECT_EQ(*message, "Cannot find assets/Shader/animation.frag\n");
    // Programs are built in table order, so the failure of the third leaves indices 0 and 1 usable
    // and 2 out of range.
    ASSERT_EQ(manager.Count(), 2u);
    EXPECT_TRUE(glIsProgram(manager.GetShader(0)->GetHandle()));
    EXPECT_TRUE(glIsProgram(manager.GetShader(1)->GetHandle()));
    EXPECT_THROW(manager.GetShader(2), std::out_of_range);
}

} // namespace
