#pragma once

// What the peers that run a real server program share: waiting until the
// started server greets on its port, and stopping it.

#include <QByteArray>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>

namespace ServerProcess {

// True once a connection to `port` on loopback gets a first line starting with
// `greeting`; false when the server ended or never greeted (it is then killed).
inline bool AwaitGreeting(QProcess& process, int port, const QByteArray& greeting)
{
    for (int i = 0; i < 100; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        if (s.waitForConnected(100) && s.waitForReadyRead(2000) && s.readAll().startsWith(greeting))
            return true;
        if (process.state() != QProcess::Running)
            break;
        QThread::msleep(50);
    }
    process.kill();
    process.waitForFinished(3000);
    return false;
}

// Asks the server to end, and makes sure it has.
inline void Stop(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(3000))
        process.kill();
    process.waitForFinished(3000);
}

} // namespace ServerProcess
