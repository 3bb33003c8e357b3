#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/ProcessSetup.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    // Before the engine exists: making it opens the log and the audio device.
    Orvane::GuardStandardStreams();
    Orvane::SetSignalHandling();
    const Orvane::CommandLine options = Orvane::ReadCommandLine(argc, argv);
    if (!options.error.empty())
    {
        std::cerr << "velm-tovrin: " << options.error << '\n' << Orvane::commandLineUsage;
        return 2;
    }
    if (options.help)
    {
        std::cout << Orvane::commandLineUsage;
        return 0;
    }
    try
    {
        Orvane::Engine& engine = Orvane::Engine::Instance();
        engine.Start("Velm Tovrin");
        // A window that loses the focus lets go of every control and pauses the match.
        engine.FollowFocus(true);
        // Switched after the start, so that leaving fullscreen gives the window its usual size.
        if (options.fullscreen)
            Orvane::Engine::GetWindow().SetFullscreen(true);
        while (!Orvane::Engine::GetGameStateManager().HasGameEnded())
            engine.Update();
        engine.Shutdown();
        return 0;
    }
    catch (const std::exception& e)
    {
        std::cerr << "Exception Thrown : " << e.what() << "\n";
        return -1;
    }
}
