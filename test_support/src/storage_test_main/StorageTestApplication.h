#pragma once

#include <QCoreApplication>

// The application of the storage's test binaries: like the server's, it catches a StorageException thrown
// while an event is delivered, logs its text at Critical and reports the event as not handled.
class StorageTestApplication : public QCoreApplication
{
public:
    StorageTestApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
