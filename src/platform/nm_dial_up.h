#pragma once

#include "platform/dial_up.h"

class QProcess;

// Dial-up on top of NetworkManager: its connection profiles are the phone book
// and `nmcli` brings them up and down. Names travel as separate arguments,
// never through a shell. Without nmcli there are no entries and no connections.
class NmDialUp : public DialUp {
    Q_OBJECT
public:
    // An empty program looks nmcli up on the PATH.
    explicit NmDialUp(const QString& program = {}, QObject* parent = nullptr);
    ~NmDialUp() override;

    bool available() const { return !m_program.isEmpty(); }

    QStringList entries() override;
    QList<DialUpConnection> activeConnections() override;
    void dial() override;
    void hangUp() override;
    void hangUpConnection(const QString& handle) override;
    DialUpProjection projection(const QString& handle) override;

    // One line of nmcli's terse output: fields split at ':', with "\:" and "\\" unescaped.
    static QStringList splitTerse(const QString& line);
    // nmcli's connection state as a number: activating 1, activated 2, deactivating 3, else 0.
    static int stateNumber(const QString& state);

private:
    bool run(const QStringList& arguments, QString* output = nullptr, QString* errorText = nullptr);
    void finishDial(int exitCode, const QString& errorText);
    void stopDialProcess();

    QString m_program;
    QProcess* m_dialProcess = nullptr;
};
