#include "engine/CommandLine.h"
#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "engine/ProcessSetup.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>

int main(int argc, char** argv)
{
    // Before the engine exists: making it opens the log and the audio device.
    const bool outputClosed = Orvane::GuardStandardStreams();
    Orvane::SetSignalHandling();
    const Orvane::CommandLine options = Orvane::ReadCommandLine(argc, argv);
    if (!options.error.empty())
    {
        std::cerr << "velm-tovrin: " << options.error << '\n' << Orvane::commandLineUsage;
        return 2;
    }
    if (options.help)
    {
        // A usage nobody receives is a failure, as for any command-line tool: a script that
        // asked for it must not take the silence for an answer.
        errno = 0;
        if (!outputClosed)
            std::cout << Orvane::commandLineUsage << std::flush;
        if (outputClosed || !std::cout)
        {
            const std::string reason =
                outputClosed ? "it is closed" : std::strerror(errno != 0 ? errno : EIO);
            std::cerr << "velm-tovrin: cannot write the usage to standard output: " << reason << '\n';
            return 1;
        }
        return 0;
    }
    std::optional<Orvane::MatchRecord> replay;
    if (!options.replay.empty())
    {
        // Refused before the window opens: a replay that cannot play plays nothing.
        Orvane::RecordReading reading = Orvane::ReadRecordFile(options.replay);
        if (reading.fault.empty())
            reading.fault = Orvane::PlayableHere(reading.record, Orvane::MatchTape::GameVersion(),
                                                 Orvane::MatchTape::HereFingerprint());
        if (!reading.fault.empty())
        {
            std::cerr << "velm-tovrin: Replay " << Orvane::Printable(options.replay)
                      << " not played: " << reading.fault << '\n';
            return 1;
        }
        replay = std::move(reading.record);
    }
    try
    {
        Orvane::Engine& engine = Orvane::Engine::Instance();
        if (replay)
            engine.ReplayMatch(std::move(*replay), options.replay);
        engine.RecordMatches(Orvane::ReplayFolder::DefaultPath());
        engine.Start("Velm Tovrin");
        // A window that loses the focus lets go of every control and pauses the match.
        engine.FollowFocus(true);
        // The first match waits for the player's first key under a card of the controls; a
        // replay shows it only where its match was recorded under it.
        engine.ShowStartCard(true);
        // The player's finished runs are measured against the records and the best kept.
        engine.KeepRecords(true);
        // Switched after the start, so that leaving fullscreen gives the window its usual size.
        // The command line overrides the mode the player left the game in, for this run only.
        const bool fullscreen =
            options.fullscreen || (!options.windowed && engine.GetRememberedSettings().fullscreen);
        if (fullscreen)
            Orvane::Engine::GetWindow().SetFullscreen(true);
        while (!Orvane::Engine::GetGameStateManager().HasGameEnded())
            engine.Update(Orvane::Clock::now());
        engine.Shutdown();
        return 0;
    }
    catch (const std::exception& e)
    {
        std::cerr << "Exception Thrown : " << e.what() << "\n";
        return -1;
    }
}
