#include "DiskUseInfoWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMetaMethod>
#include <QStorageInfo>

namespace system_info_kit_impl {

DiskUseInfoWorker::DiskUseInfoWorker(const QString &path, QObject *parent)
    : UseInfoWorker(parent)
    , m_path(path)
{
    setObjectName(QString::fromLatin1(ObjectName));
}

DiskUseInfoWorker::~DiskUseInfoWorker()
{
    stop();
}

DiskUseInfoWorker *DiskUseInfoWorker::forPath(const QString &path)
{
    // Workers are shared through the application object; without one each monitor gets its own.
    QObject *const application = QCoreApplication::instance();
    const QObjectList candidates = application ? application->children() : QObjectList();
    for (QObject *child : candidates) {
        auto *const worker = qobject_cast<DiskUseInfoWorker *>(child);
        if (worker && worker->objectName() == QLatin1String(ObjectName) && worker->path() == path)
            return worker;
    }
    return new DiskUseInfoWorker(path, application);
}

bool DiskUseInfoWorker::hasListeners() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&DiskUseInfoWorker::diskUseInfoChanged));
}

void DiskUseInfoWorker::onIdle()
{
    // Renamed first, so that a monitor created before the deletion runs gets a worker of its own.
    setObjectName(QString());
    deleteLater();
}

void DiskUseInfoWorker::sample()
{
    const DiskUseInfo info = measure();
    // An interrupted walk has no figure worth reporting.
    if (!isInterruptionRequested())
        Q_EMIT diskUseInfoChanged(info);
}

DiskUseInfo DiskUseInfoWorker::measure() const
{
    const QFileInfo info(m_path);
    const QStorageInfo volume(info.absolutePath());
    qint64 usedBytes = 0;
    if (info.isFile()) {
        usedBytes = info.size();
    } else if (info.isDir()) {
        // Regular files only, hidden ones too; links are not followed, so a link to a large file
        // elsewhere does not count.
        QDirIterator files(m_path, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            if (isInterruptionRequested())
                return DiskUseInfo();
            files.next();
            usedBytes += files.fileInfo().size();
        }
    } else {
        return DiskUseInfo();
    }
    return DiskUseInfo(QDir::toNativeSeparators(m_path), volume.bytesTotal(), volume.bytesFree(), usedBytes);
}

} // namespace system_info_kit_impl
