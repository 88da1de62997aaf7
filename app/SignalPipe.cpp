/*
 * Turns SIGTERM, SIGHUP and SIGINT into Received emissions: the handler writes the signal number
 * as one byte into a non-blocking socket pair, and a notifier on the read end drains it in the
 * event loop.
 */
#include "app/SignalPipe.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT};
int g_pipe[2] = {-1, -1};

void OnSignal(int signalNumber)
{
    // Saved and put back so the interrupted code never sees errno changed by the write.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Non-blocking: a full pipe already holds a request to end.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}
}  // namespace

TSignalPipe::TSignalPipe(QObject* parent) : QObject(parent)
{
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TSignalPipe::ReadPipe);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : EndingSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

TSignalPipe::~TSignalPipe()
{
    for (int signalNumber : EndingSignals)
        std::signal(signalNumber, SIG_DFL);
}

void TSignalPipe::ReadPipe()
{
    unsigned char byte = 0;
    // Reads until the non-blocking socket is empty, so several signals that arrive between two
    // wakes each emit once.
    while (::read(g_pipe[0], &byte, 1) == 1)
        emit Received(byte);
}
