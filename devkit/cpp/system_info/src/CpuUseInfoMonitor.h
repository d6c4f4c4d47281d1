#pragma once

#include "CpuUseInfo.h"

#include <QObject>

// The processor use, sampled about once a second on a background thread while any monitor lives.
class CpuUseInfoMonitor : public QObject
{
    Q_OBJECT

public:
    static CpuUseInfoMonitor *create(QObject *parent = nullptr);

    // Null until the first sample has arrived.
    virtual const CpuUseInfo &cpuUseInfo() const = 0;

Q_SIGNALS:
    // Once per sample, whether or not the figures differ.
    void changed();

protected:
    explicit CpuUseInfoMonitor(QObject *parent);
};
