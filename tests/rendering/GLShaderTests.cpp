#include "RenderingTestSupport.h"

#include "rendering/GLShader.h"
#include "tests/support/GLErrorWatch.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

using Orvane::GLShader;

namespace
{

const char* const vertexText = R"(#version 450 core
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";

const char* const fragmentText = R"(#version 450 core
uniform vec3 uTint;
uniform float uUnused;
out vec4 fColor;
void main() { fColor = vec4(uTint, 1.0); }
)";

const char* const brokenFragmentText = R"(#version 450 core
out vec4 fColor;
void main() { fColor = vec4(1.0) +; }
)";

// Reads a varying that the vertex stage above never writes: each stage compiles alone,
// only the link can refuse them.
const char* const unmatchedFragmentText = R"(#version 450 core
in vec2 vNeverWritten;
out vec4 fColor;
void main() { fColor = vec4(vNeverWritten, 0.0, 1.0); }
)";

// The compiler's own log for one stage, to compare a build's error text with.
std::string CompileLog(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    return log.c_str();
}

struct FailedBuild
{
    std::string message;
    bool fileSystemError = false;
    GLuint namesCreated = 0;
};

// Builds a program that must fail. Shader and program names share one counter in GL, so
// two probe shaders made just before and after the build bracket every name the build
// made; none of them may still name a shader or a program.
FailedBuild BuildThatFails(const std::vector<GLShader::Source>& sources)
{
    FailedBuild result;
    const GLuint before = glCreateShader(GL_VERTEX_SHADER);
    try
    {
        GLShader shader("Failing", sources);
        ADD_FAILURE() << "the program was built";
    }
    catch (const std::filesystem::filesystem_error& error)
    {
        result.message = error.what();
        result.fileSystemError = true;
    }
    catch (const std::runtime_error& error)
    {
        result.message = error.what();
    }
    const GLuint after = glCreateShader(GL_VERTEX_SHADER);
    for (GLuint name = before + 1; name < after; ++name)
    {
        EXPECT_FALSE(glIsShader(name)) << "shader " << name << " left behind";
        EXPECT_FALSE(glIsProgram(name)) << "program " << name << " left behind";
    }
    result.namesCreated = after - before - 1;
    glDeleteShader(before);
    glDeleteShader(after);
    return result;
}

class GLShaderTest : public testing::Test
{
protected:
    void SetUp() override { VelmTest::EnsureWindow(); }

    VelmTest::TempDir dir;
    const std::filesystem::path vertex = dir.Write("plain.vert", vertexText);
    const std::filesystem::path fragment = dir.Write("tint.frag", fragmentText);
};

TEST_F(GLShaderTest, FileFailuresNameTheFirstFaultyStageAndLeaveNoShaderObject)
{
    const std::filesystem::path folder = dir.Path() / "folder.frag";
    std::filesystem::create_directory(folder);
    const std::filesystem::path missing = dir.Path() / "missing.vert";
    // Opening a FIFO waits for a writer and /dev/zero never ends: neither may be opened.
    const std::filesystem::path fifo = dir.Path() / "fifo.frag";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::filesystem::path zero = dir.Path() / "zero.vert";
    std::filesystem::create_symlink("/dev/zero", zero);

    struct Case
    {
        const char* what;
        std::filesystem::path vertexPath, fragmentPath;
        std::string message;
        GLuint namesCreated;
    };
    const Case cases[] = {
        // The fragment stage would fail too, by another text: it must never be looked at.
        {"missing vertex, folder as fragment", missing, folder, "Cannot find " + missing.string() + "\n", 0},
        {"folder as vertex", folder, fragment, "Cannot open " + folder.string() + "\n", 0},
        // The vertex stage is compiled by then and must go again.
        {"missing fragment", vertex, dir.Path() / "gone.frag",
         "Cannot find " + (dir.Path() / "gone.frag").string() + "\n", 1},
        {"folder as fragment", vertex, folder, "Cannot open " + folder.string() + "\n", 1},
        {"FIFO as fragment", vertex, fifo, "Cannot open " + fifo.string() + "\n", 1},
        {"link to /dev/zero as vertex", zero, fragment, "Cannot open " + zero.string() + "\n", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const FailedBuild failed =
            BuildThatFails({{GL_VERTEX_SHADER, c.vertexPath}, {GL_FRAGMENT_SHADER, c.fragmentPath}});
        EXPECT_EQ(failed.message, c.message);
        EXPECT_FALSE(failed.fileSystemError);
        EXPECT_EQ(failed.namesCreated, c.namesCreated);
    }
}

TEST_F(GLShaderTest, FileSystemErrorPropagatesAsItselfAfterDeletingTheCompiledStage)
{
    const std::filesystem::path tooLong = dir.Path() / (std::string(300, 'x') + ".frag");
    const FailedBuild failed = BuildThatFails({{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, tooLong}});
    EXPECT_TRUE(failed.fileSystemError) << failed.message;
    EXPECT_EQ(failed.namesCreated, 1u);
}

TEST_F(GLShaderTest, CompileErrorThrowsTheFileAndTheCompilerLogAndDeletesBothStages)
{
    const std::filesystem::path broken = dir.Write("broken.frag", brokenFragmentText);
    // The driver also reports each failed compile as a GL error.
    VelmTest::ExpectedGLErrors glErrors;
    const FailedBuild failed = BuildThatFails({{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, broken}});
    EXPECT_EQ(failed.namesCreated, 2u);
    EXPECT_FALSE(failed.message.empty());
    EXPECT_EQ(failed.message, broken.string() + ": " + CompileLog(GL_FRAGMENT_SHADER, brokenFragmentText));
    EXPECT_FALSE(glErrors.Messages().empty());
}

TEST_F(GLShaderTest, LinkErrorThrowsBothFilesAndTheLinkLogAndDeletesTheProgram)
{
    const std::filesystem::path unmatched = dir.Write("unmatched.frag", unmatchedFragmentText);
    const FailedBuild failed = BuildThatFails({{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, unmatched}});
    EXPECT_EQ(failed.namesCreated, 3u);
    const std::string files = vertex.string() + " and " + unmatched.string() + ": ";
    EXPECT_EQ(failed.message.substr(0, files.size()), files);
    EXPECT_NE(failed.message.find("vNeverWritten", files.size()), std::string::npos) << failed.message;
}

TEST_F(GLShaderTest, MissingUniformIsReportedOnceAndAnswersMinusOne)
{
    GLShader shader("Tint", {{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}});
    struct Case
    {
        const char* name;
        bool exists;
    };
    // uUnused is declared but never read, so the compiler drops it: to the game it is missing.
    const Case cases[] = {{"uTint", true}, {"uMissing", false}, {"uUnused", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VelmTest::CerrCapture cerr;
        const GLint first = shader.GetUniformLocation(c.name);
        const GLint second = shader.GetUniformLocation(c.name);
        EXPECT_EQ(second, first);
        if (c.exists)
        {
            EXPECT_EQ(first, glGetUniformLocation(shader.GetHandle(), c.name));
            EXPECT_GE(first, 0);
            EXPECT_EQ(cerr.Text(), "");
        }
        else
        {
            EXPECT_EQ(first, -1);
            EXPECT_EQ(cerr.Text(), std::string("Uniform variable(") + c.name + ") does not exist\n");
        }
    }
}

// GL reads a name up to its zero byte; a view into a longer text has none where it ends.
TEST_F(GLShaderTest, UniformNameIsTheViewNotTheTextBehindIt)
{
    GLShader shader("Tint", {{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}});
    const std::string text = "uTintAndMore";
    VelmTest::CerrCapture cerr;
    EXPECT_EQ(shader.GetUniformLocation(std::string_view(text).substr(0, 5)),
              glGetUniformLocation(shader.GetHandle(), "uTint"));
    EXPECT_EQ(shader.GetUniformLocation(std::string_view(text).substr(0, 4)), -1);
    EXPECT_EQ(cerr.Text(), "Uniform variable(uTin) does not exist\n");
}

TEST_F(GLShaderTest, DeleteReleasesTheProgramOnceAndIsHarmlessAgain)
{
    GLShader shader("Tint", {{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}});
    const GLuint program = shader.GetHandle();
    ASSERT_TRUE(glIsProgram(program));
    shader.Delete();
    EXPECT_EQ(shader.GetHandle(), 0u);
    EXPECT_FALSE(glIsProgram(program));
    shader.Delete();
    EXPECT_EQ(shader.GetHandle(), 0u);
}

// A program rebuilt at the address of the one before it, as a shader object reused for a
// reload is: the locations a draw call site kept are the old program's. Two layouts put the
// same uniform at different locations, and the old program's name is held while the new
// one is made, so that the new program gets another name.
TEST_F(GLShaderTest, KeptLocationsFollowAProgramRebuiltAtTheSameAddress)
{
    const auto fragmentAt = [&](int location)
    {
        return dir.Write(
            "at" + std::to_string(location) + ".frag",
            "#version 450 core\nlayout(location = " + std::to_string(location) +
                ") uniform vec3 uTint;\nout vec4 fColor;\nvoid main() { fColor = vec4(uTint, 1.0); }\n");
    };
    Orvane::UniformLocations<1> kept({"uTint"});
    std::optional<GLShader> slot;
    slot.emplace("Tint", std::vector<GLShader::Source>{{GL_VERTEX_SHADER, vertex},
                                                       {GL_FRAGMENT_SHADER, fragmentAt(2)}});
    const GLShader* address = &*slot;
    EXPECT_EQ(kept.In(*slot)[0], 2);
    EXPECT_EQ(kept.In(*slot)[0], 2) << "asked again of the same program";

    slot.reset();
    const GLuint holder = glCreateProgram();
    slot.emplace("Tint", std::vector<GLShader::Source>{{GL_VERTEX_SHADER, vertex},
                                                       {GL_FRAGMENT_SHADER, fragmentAt(5)}});
    glDeleteProgram(holder);
    ASSERT_EQ(&*slot, address);
    EXPECT_EQ(kept.In(*slot)[0], 5);
}

} // namespace
