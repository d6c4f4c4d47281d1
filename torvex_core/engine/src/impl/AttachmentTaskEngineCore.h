#pragma once

#include "EngineUtil.h"
#include "attachments/Attachment.h"
#include "dao/AttachmentDao.h"
#include "impl/AllOrNothing.h"
#include "storage_cache/StorageCache.h"

#include <QDebug>
#include <QList>

#include <algorithm>

namespace engine_impl {

// The mechanics of the twin transfer task engines. Traits names the task, its data-access object and its
// calls, the three events, the two refusal texts and the engine's own operations that updates and walks read
// through; Traits::Impl is the engine that emits.
template <typename Traits>
class AttachmentTaskEngineCore
{
public:
    using Task = typename Traits::Task;
    using Impl = typename Traits::Impl;

    AttachmentTaskEngineCore(StorageCache *storageCache, Impl *impl)
        : m_storageCache(storageCache)
        , m_impl(impl)
    {
    }

    void createTask(const Task &task)
    {
        runAllOrNothing(m_storageCache, [&] {
            const Attachment attachment =
                m_storageCache->attachmentDao()->findAttachmentByAttachmentId(task.attachmentId());
            if (attachment.isNull()) {
                QMessageLogger().critical() << "Attachment not found by attachmentId=" << task.attachmentId();
                return;
            }
            auto *dao = Traits::dao(m_storageCache);
            if (!Traits::find(dao, task.attachmentId()).isNull()) {
                QMessageLogger().critical() << Traits::kAlreadyCreatedText << attachment.toString();
                return;
            }
            Traits::insert(dao, task);
            emit m_impl->engineEvent(typename Traits::CreatedEvent(task, attachment));
        });
    }

    // Announced even when the task is stored unchanged.
    void updateTask(const Task &task)
    {
        runAllOrNothing(m_storageCache, [&] {
            const Task storedTask = (m_impl->*Traits::kFindOwn)(task.attachmentId());
            if (storedTask.isNull()) {
                QMessageLogger().critical() << Traits::kNotFoundText << task.attachmentId();
                return;
            }
            Traits::update(Traits::dao(m_storageCache), task);
            emit m_impl->engineEvent(typename Traits::UpdatedEvent(task, storedTask));
        });
    }

    void deleteTask(qint64 attachmentId)
    {
        runAllOrNothing(m_storageCache, [&] { deleteStoredTask(attachmentId); });
    }

    // One pass over the tasks with each id looked up in the sorted list: O((t + k) log k).
    void deleteTasksByAttachmentIds(const QList<qint64> &attachmentIds)
    {
        QList<qint64> sortedIds = attachmentIds;
        sortAndRemoveDuplicates(sortedIds);
        if (sortedIds.isEmpty())
            return;
        deleteTasksWhere([&sortedIds](const Task &task) {
            return std::binary_search(sortedIds.cbegin(), sortedIds.cend(), task.attachmentId());
        });
    }

    // Deletes, in one savepoint, every task the predicate picks, each as deleteTask would. A savepoint per
    // task would cost several times the deletion itself, and more the larger the database.
    template <typename IsPicked>
    void deleteTasksWhere(IsPicked isPicked)
    {
        runAllOrNothing(m_storageCache, [&] {
            for (const Task &task : (m_impl->*Traits::kSelectAllOwn)()) {
                if (isPicked(task))
                    deleteStoredTask(task.attachmentId());
            }
        });
    }

private:
    // The steps of one deletion, inside the caller's savepoint.
    void deleteStoredTask(qint64 attachmentId)
    {
        auto *dao = Traits::dao(m_storageCache);
        const Task storedTask = Traits::find(dao, attachmentId);
        if (storedTask.isNull()) {
            QMessageLogger().critical() << Traits::kNotFoundText << attachmentId;
            return;
        }
        Traits::remove(dao, attachmentId);
        emit m_impl->engineEvent(typename Traits::DeletedEvent(storedTask));
    }

    StorageCache *m_storageCache;
    Impl *m_impl;
};

} // namespace engine_impl
