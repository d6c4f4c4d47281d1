/*
 * Guards event delivery so that a storage failure in one handler does not unwind through Qt's
 * event loop; exceptions of other types still pass through.
 */
#include "storage_test_main/StorageTestApplication.h"

#include "StorageException.h"

#include <QDebug>

StorageTestApplication::StorageTestApplication(int &argc, char **argv)
    : QCoreApplication(argc, argv)
{
}

bool StorageTestApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QCoreApplication::notify(receiver, event);
    } catch (const StorageException &exception) {
        qCritical().noquote() << exception.toString();
        return false;
    }
}
