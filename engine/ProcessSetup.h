#pragma once

namespace Orvane
{

// What the process makes sure of about its surroundings before the engine opens anything.
// A service manager, a desktop launcher or a script may start the game with its standard
// streams closed, on a pipe nobody reads, or in a terminal that goes away.

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed. Otherwise the next
// files opened take those numbers: the log would become standard output and the display's
// connection standard error, and any library's complaint would be written into it. Call it
// first, before anything opens a file. Returns whether standard output was one of them: what
// is printed there then reaches nobody.
bool GuardStandardStreams();

// Ignores SIGPIPE, so a write to a stream nobody reads fails like any other write instead of
// killing the game. Makes SIGHUP (the terminal that started the game was closed) end the game
// the way SIGTERM does, unless the game was started with SIGHUP ignored (nohup).
void SetSignalHandling();

} // namespace Orvane
