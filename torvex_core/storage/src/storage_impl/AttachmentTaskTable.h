#pragma once

#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/SqlQueryRunner.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

namespace storage_impl {

// The mechanics shared by the upload and download task tables: one row per attachment with its file path and
// the task's state. Traits give the task and state classes and the statements. Every operation takes the
// location of the data-access operation that calls it, which its failures name.
template <typename Traits>
class AttachmentTaskTable
{
public:
    using Task = typename Traits::Task;

    explicit AttachmentTaskTable(DaoImplNeeds *daoImplNeeds)
        : m_daoImplNeeds(daoImplNeeds)
    {
        m_daoImplNeeds->execSqlQuery(QString::fromUtf8(Traits::tableDdl));
    }

    void insert(const Task &task, const SourceLocation &location)
    {
        QSqlQuery *query = m_daoImplNeeds->preparedQuery(Traits::insert);
        SqlQueryRunner::bind(query, qlonglong(task.attachmentId()), task.filePathName(), task.state().toInt());
        SqlQueryRunner::exec(query, location);
    }

    void update(const Task &task, const SourceLocation &location)
    {
        QSqlQuery *query = m_daoImplNeeds->preparedQuery(Traits::update);
        SqlQueryRunner::bind(query, task.filePathName(), task.state().toInt(), qlonglong(task.attachmentId()));
        SqlQueryRunner::exec(query, location);
    }

    void remove(qint64 attachmentId, const SourceLocation &location)
    {
        QSqlQuery *query = m_daoImplNeeds->preparedQuery(Traits::remove);
        SqlQueryRunner::bind(query, qlonglong(attachmentId));
        SqlQueryRunner::exec(query, location);
    }

    Task find(qint64 attachmentId, const SourceLocation &location)
    {
        QSqlQuery *query = m_daoImplNeeds->preparedQuery(Traits::find);
        SqlQueryRunner::bind(query, qlonglong(attachmentId));
        return SqlQueryRunner::findOne<Task>(query, fromRow, location);
    }

    QList<Task> selectAll(const SourceLocation &location)
    {
        return SqlQueryRunner::selectList<Task>(m_daoImplNeeds->preparedQuery(Traits::selectAll), fromRow, location);
    }

private:
    static Task fromRow(const QSqlQuery &query)
    {
        return Task(query.value(0).toLongLong(), query.value(1).toString(),
                    Traits::State::fromInt(query.value(2).toInt()));
    }

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
