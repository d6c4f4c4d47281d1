#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

namespace qtaux_network_impl {
class SingleApplicationInstanceGuardImpl;
}

// Lets a desktop program run once per user: the first process becomes the primary instance, a later one
// can hand it one-line messages and then leaves. Call instance() once the application's organisation and
// application names are set; the application object may come later. The primary starts listening as soon
// as the application object exists.
class SingleApplicationInstanceGuard : public QObject
{
    Q_OBJECT

public:
    // The process's guard, which decides the role on the first call and lives until the application object ends.
    static SingleApplicationInstanceGuard *instance();

    bool isSecondaryInstance() const;
    // In a later instance: hands the message (one line, without line breaks) to the primary; returns once
    // it was written (true) or could not be (false, the reason logged).
    bool sendMessage(const QByteArray &message);

signals:
    // In the primary: each message of a later instance, in arrival order, through the event loop.
    void messageFromSecondary(const QByteArray &message);

private slots:
    void emitMessagesFromSecondary(const QList<QByteArray> &messages);

private:
    SingleApplicationInstanceGuard();

    qtaux_network_impl::SingleApplicationInstanceGuardImpl *m_impl;
};
