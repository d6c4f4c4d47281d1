#pragma once

#include <QMetaType>
#include <QString>

// Processor use over the last sampling period, in percent.
class CpuUseInfo
{
public:
    CpuUseInfo() = default;
    CpuUseInfo(double totalUsePercent, double processUsePercent, double mainThreadUsePercent);

    bool isNull() const { return m_isNull; }
    // Of all processors of the machine.
    double totalUsePercent() const { return m_totalUsePercent; }
    // By this process, of all processors of the machine.
    double processUsePercent() const { return m_processUsePercent; }
    // By the main thread, as a share of this process's own processor time.
    double mainThreadUsePercent() const { return m_mainThreadUsePercent; }

    bool operator==(const CpuUseInfo &other) const = default;
    QString toString() const;

private:
    bool m_isNull = true;
    double m_totalUsePercent = 0;
    double m_processUsePercent = 0;
    double m_mainThreadUsePercent = 0;
};

Q_DECLARE_METATYPE(CpuUseInfo)
