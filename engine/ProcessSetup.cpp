#include "engine/ProcessSetup.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Orvane
{

namespace
{

// The window's library turns SIGTERM into the quit request that ends the game cleanly; a
// hang-up is passed on as one. Before that library has started, SIGTERM ends the process,
// and so does a hang-up.
void ForwardHangUp(int)
{
    const int savedErrno = errno;
    raise(SIGTERM);
    errno = savedErrno;
}

} // namespace

bool GuardStandardStreams()
{
    bool outputClosed = false;
    for (int descriptor = 0; descriptor <= 2; ++descriptor)
    {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        outputClosed = outputClosed || descriptor == STDOUT_FILENO;
        // The lower descriptors are open by now, so this takes the closed one's number.
        const int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != descriptor)
        {
            dup2(opened, descriptor);
            close(opened);
        }
    }
    return outputClosed;
}

void SetSignalHandling()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);

    struct sigaction current = {};
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        return;
    struct sigaction forward = {};
    forward.sa_handler = ForwardHangUp;
    sigemptyset(&forward.sa_mask);
    forward.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &forward, nullptr);
}

} // namespace Orvane
