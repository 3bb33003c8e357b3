// The real game on screens smaller than its 1440 x 900 window: a laptop's 1366 x 768 and a
// handheld's 1280 x 800, each a virtual display this program starts for itself, with and
// without a window manager. It runs alone (tests/CMakeLists.txt): it types at the game.

#include "support/GameProcess.h"
#include "support/Screenshot.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using namespace VelmTest;
namespace fs = std::filesystem;

pid_t Spawn(const std::vector<std::string>& words, int keepOpen = -1)
{
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        for (int descriptor = 3; descriptor < 1024; ++descriptor)
            if (descriptor != keepOpen)
                close(descriptor);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid)
{
    if (pid > 0)
    {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

// A virtual display of the given size, with openbox on it or with nothing managing its
// windows; this process and the games it starts draw on it while it lives.
class Display
{
public:
    Display(int width, int height, bool windowManager)
    {
        int fds[2];
        if (pipe(fds) != 0)
            throw std::runtime_error("no pipe");
        // Xvfb picks a free display number and writes it to the descriptor.
        server = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                        std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                       fds[1]);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb did not start");
        const char* kept = std::getenv("DISPLAY");
        previous = kept != nullptr ? kept : "";
        setenv("DISPLAY", (":" + number).c_str(), 1);
        if (!windowManager)
            return;
        manager = Spawn({"openbox", "--sm-disable"});
        // It is up once it has told the root window who manages it.
        for (int attempt = 0; attempt < 300; ++attempt)
        {
            if (CommandOutput("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
                std::string::npos)
                return;
            std::this_thread::sleep_for(100ms);
        }
        throw std::runtime_error("openbox did not come up");
    }
    ~Display()
    {
        Stop(manager);
        Stop(server);
        setenv("DISPLAY", previous.c_str(), 1);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

private:
    pid_t server = -1;
    pid_t manager = -1;
    std::string previous;
};

// A window's inside in root coordinates, and the frame around it.
struct Placement
{
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, right = 0, top = 0, bottom = 0;

    bool Inside(int screenWidth, int screenHeight) const
    {
        return x - left >= 0 && y - top >= 0 && x + width + right <= screenWidth &&
               y + height + bottom <= screenHeight;
    }
};

Placement PlacementOf(const std::string& window)
{
    Placement p;
    // xwininfo gives the inside's place on the root window, whoever reparented it.
    const std::string info = CommandOutput("xwininfo -id " + window);
    const auto number = [&](const std::string& label, int& value)
    {
        const std::size_t at = info.find(label);
        if (at != std::string::npos)
            std::sscanf(info.c_str() + at + label.size(), "%d", &value);
    };
    number("Absolute upper-left X:", p.x);
    number("Absolute upper-left Y:", p.y);
    number("Width:", p.width);
    number("Height:", p.height);
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"; absent without a manager.
    const std::string frame = CommandOutput("xprop -id " + window + " _NET_FRAME_EXTENTS 2>/dev/null");
    const std::size_t equals = frame.find(" = ");
    if (equals != std::string::npos)
        std::sscanf(frame.c_str() + equals, " = %d, %d, %d, %d", &p.left, &p.right, &p.top, &p.bottom);
    return p;
}

// Waits up to twenty seconds for the window's placement to pass the test: the window
// manager and the game's frames take their time on a busy machine.
Placement WaitForPlacement(const std::string& window, const std::function<bool(const Placement&)>& test)
{
    Placement p;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        p = PlacementOf(window);
        if (test(p))
            break;
        std::this_thread::sleep_for(200ms);
    }
    return p;
}

// The picture scaled into the window with black bands on the two sides the window's shape
// leaves over, and nothing of the picture cut: the portrait at its top-left corner, the
// timer bar at the middle of its bottom edge.
bool ShowsTheWholePicture(const Screenshot& shot, int width, int height)
{
    if (shot.width != width || shot.height != height)
        return false;
    const bool wide = width * 10 >= height * 16;
    const int pictureWidth = wide ? height * 16 / 10 : width;
    const int pictureHeight = wide ? height : width * 10 / 16;
    const int x0 = (width - pictureWidth) / 2;
    const int y0 = (height - pictureHeight) / 2;
    const int x1 = x0 + pictureWidth;
    const int y1 = y0 + pictureHeight;
    // Two pixels of slack at each edge of the picture for rounding; a band that thin or none
    // at all (an exact 16:10 window) is not looked at.
    const auto band = [&](int bx0, int by0, int bx1, int by1)
    { return bx1 <= bx0 || by1 <= by0 || shot.Share(bx0, by0, bx1, by1, Black) == 1.0; };
    const bool bands = band(0, 0, x0 - 2, height) && band(x1 + 2, 0, width, height) &&
                       band(0, 0, width, y0 - 2) && band(0, y1 + 2, width, height);
    const int quarterWidth = pictureWidth / 4;
    const int fifthHeight = pictureHeight / 5;
    const bool portrait = shot.Share(x0, y0, x0 + quarterWidth, y0 + fifthHeight, Red) > 0.0;
    const bool timer =
        shot.Share(x0 + quarterWidth, y1 - fifthHeight, x1 - quarterWidth, y1, SlimeBlue) > 0.0;
    return bands && portrait && timer && shot.Share(x0 + 2, y0 + 2, x1 - 2, y1 - 2, Black) < 0.1;
}

struct Screen
{
    int width;
    int height;
    bool windowManager;
};

class SmallScreen : public ::testing::TestWithParam<Screen>
{
};

// The window and its frame lie inside the screen, as large as fits, with the whole picture
// letterboxed in it; fullscreen covers the screen and gives that window back.
TEST_P(SmallScreen, TheWindowFitsAndFullscreenFillsTheScreen)
{
    const Screen screen = GetParam();
    const Display display(screen.width, screen.height, screen.windowManager);
    TempDir folder;
    LinkDataFolders(folder.Path());
    GameProcess game(folder.Path(), 240);
    ASSERT_TRUE(game.StartMatch(60s)) << game.Stderr() << game.TraceLog();
    const std::string window = game.Window();
    ASSERT_FALSE(window.empty());

    // As large as fits: the window and its frame fill the screen's height, and its width
    // as far as the screen allows, up to the game's own 1440.
    const auto fits = [&](const Placement& p)
    {
        return p.Inside(screen.width, screen.height) && p.height + p.top + p.bottom == screen.height &&
               p.width + p.left + p.right == std::min(1440 + p.left + p.right, screen.width);
    };
    const Placement windowed = WaitForPlacement(window, fits);
    EXPECT_TRUE(fits(windowed)) << windowed.x << "," << windowed.y << " " << windowed.width << "x"
                                << windowed.height << " frame " << windowed.left << " " << windowed.right
                                << " " << windowed.top << " " << windowed.bottom;
    EXPECT_TRUE(ShowsWithin(window, folder.Path() / "window.ppm",
                            [&](const Screenshot& shot)
                            { return ShowsTheWholePicture(shot, windowed.width, windowed.height); }))
        << "window.ppm in " << folder.Path();

    Key(window, "key", "F11");
    const auto covers = [&](const Placement& p)
    { return p.x == 0 && p.y == 0 && p.width == screen.width && p.height == screen.height; };
    const Placement full = WaitForPlacement(window, covers);
    EXPECT_TRUE(covers(full)) << full.x << "," << full.y << " " << full.width << "x" << full.height;
    EXPECT_TRUE(ShowsWithin(window, folder.Path() / "full.ppm",
                            [&](const Screenshot& shot)
                            { return ShowsTheWholePicture(shot, screen.width, screen.height); }));

    Key(window, "key", "F11");
    const auto back = [&](const Placement& p)
    {
        return p.x == windowed.x && p.y == windowed.y && p.width == windowed.width &&
               p.height == windowed.height;
    };
    EXPECT_TRUE(back(WaitForPlacement(window, back)));

    ASSERT_TRUE(game.PressEscapeUntilExit());
    EXPECT_EQ(game.WaitForExit(), 0) << game.Stderr();
    EXPECT_EQ(game.TraceLog().find("Cannot switch fullscreen"), std::string::npos) << game.TraceLog();
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreen,
                         ::testing::Values(Screen{1366, 768, true}, Screen{1366, 768, false},
                                           Screen{1280, 800, true}, Screen{1280, 800, false}),
                         [](const ::testing::TestParamInfo<Screen>& info)
                         {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) +
                                    (info.param.windowManager ? "_openbox" : "_bare");
                         });

} // namespace
