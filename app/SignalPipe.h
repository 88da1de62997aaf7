#pragma once
// The signals that end a session (SIGTERM from a logout or shutdown, SIGHUP
// from a closed terminal, SIGINT from Ctrl+C) brought into the event loop:
// the handler only writes the signal's number into a pipe, and the loop
// reads it and emits Received. Nothing else runs inside the handler.

#include <QObject>

class QSocketNotifier;

class TSignalPipe : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; one pipe for the whole program.
    explicit TSignalPipe(QObject* parent = nullptr);
    // Gives the signals back their default handling.
    ~TSignalPipe() override;

signals:
    void Received(int signalNumber);

private:
    void ReadPipe();
    QSocketNotifier* m_notifier = nullptr;
};
