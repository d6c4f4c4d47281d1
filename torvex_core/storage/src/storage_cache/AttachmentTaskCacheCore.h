#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace storage_cache_impl {

// The mechanics shared by the upload and the download task caches: every task of the kind by attachment id,
// read in one piece on first use, each write passed to the database before memory changes. Traits name the
// data-access interface, the task type and the interface's operations.
template <typename Traits>
class AttachmentTaskCacheCore
{
public:
    using Dao = typename Traits::Dao;
    using Task = typename Traits::Task;

    explicit AttachmentTaskCacheCore(Dao *dao)
        : m_dao(dao)
    {
    }

    void insert(const Task &task)
    {
        (m_dao->*Traits::insert)(task);
        taskMap().insert(task.attachmentId(), task);
    }

    void update(const Task &task)
    {
        (m_dao->*Traits::update)(task);
        taskMap().insert(task.attachmentId(), task);
    }

    void remove(qint64 attachmentId)
    {
        (m_dao->*Traits::remove)(attachmentId);
        taskMap().remove(attachmentId);
    }

    // The null task when the attachment has none.
    Task find(qint64 attachmentId) { return taskMap().value(attachmentId); }
    // Ascending by attachment id.
    QList<Task> all() { return taskMap().values(); }

    void clear() { m_taskMap.reset(); }

    QString toString(const QString &className) const
    {
        return QStringLiteral("%1[%2]").arg(className).arg(m_taskMap ? m_taskMap->size() : 0);
    }

private:
    QMap<qint64, Task> &taskMap()
    {
        // Kept only once the load returned, so that a failed load is tried again rather than taken for no tasks.
        if (!m_taskMap) {
            auto loaded = std::make_unique<QMap<qint64, Task>>();
            for (const Task &task : (m_dao->*Traits::selectAll)())
                loaded->insert(task.attachmentId(), task);
            m_taskMap = std::move(loaded);
        }
        return *m_taskMap;
    }

    Dao *m_dao;
    std::unique_ptr<QMap<qint64, Task>> m_taskMap;
};

} // namespace storage_cache_impl
