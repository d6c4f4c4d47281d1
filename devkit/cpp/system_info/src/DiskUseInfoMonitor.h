#pragma once

#include "DiskUseInfo.h"

#include <QObject>

// The disk use of one path (a file or a directory tree), sampled about once a second on a background
// thread shared by all monitors of the same path.
class DiskUseInfoMonitor : public QObject
{
    Q_OBJECT

public:
    static DiskUseInfoMonitor *create(const QString &path, QObject *parent = nullptr);

    // With native separators.
    const QString &path() const { return m_path; }
    // Null until the first sample has arrived, and while the path does not exist.
    virtual const DiskUseInfo &diskUseInfo() const = 0;

Q_SIGNALS:
    // Once per sample, whether or not the figures differ.
    void changed();

protected:
    DiskUseInfoMonitor(const QString &path, QObject *parent);

private:
    QString m_path;
};
