#pragma once

#include "DiskUseInfo.h"
#include "impl/UseInfoWorker.h"

namespace system_info_kit_impl {

// The disk-use worker of one path, shared by the monitors of that path; a child of the application
// object, found there by its object name and path.
class DiskUseInfoWorker : public UseInfoWorker
{
    Q_OBJECT

public:
    static constexpr const char *ObjectName = "DiskUseInfoWorker";

    // The worker of the path (with native separators), created when there is none yet.
    static DiskUseInfoWorker *forPath(const QString &path);
    ~DiskUseInfoWorker() override;

    const QString &path() const { return m_path; }

Q_SIGNALS:
    void diskUseInfoChanged(const DiskUseInfo &diskUseInfo);

protected:
    void sample() override;
    bool hasListeners() const override;
    void onIdle() override;

private:
    DiskUseInfoWorker(const QString &path, QObject *parent);
    // Null when the path does not exist or the walk was interrupted.
    DiskUseInfo measure() const;

    const QString m_path;
};

} // namespace system_info_kit_impl
