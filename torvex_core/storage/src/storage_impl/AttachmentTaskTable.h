#pragma once

#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/StatementRunner.h"

#include <QList>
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
        m_daoImplNeeds->execSchemaStatement(QString::fromUtf8(Traits::tableDdl));
    }

    void insert(const Task &task, const SourceLocation &location)
    {
        StatementRunner::execWith({m_daoImplNeeds->statement(Traits::insert), location}, qint64(task.attachmentId()),
                                  task.filePathName(), task.state().toInt());
    }

    void update(const Task &task, const SourceLocation &location)
    {
        StatementRunner::execWith({m_daoImplNeeds->statement(Traits::update), location}, task.filePathName(),
                                  task.state().toInt(), qint64(task.attachmentId()));
    }

    void remove(qint64 attachmentId, const SourceLocation &location)
    {
        StatementRunner::execWith({m_daoImplNeeds->statement(Traits::remove), location}, attachmentId);
    }

    Task find(qint64 attachmentId, const SourceLocation &location)
    {
        const SqlStatement statement = m_daoImplNeeds->statement(Traits::find);
        StatementRunner::bind({statement, location}, attachmentId);
        return StatementRunner::findOne<Task>(statement, fromRow, location);
    }

    QList<Task> selectAll(const SourceLocation &location)
    {
        return StatementRunner::selectList<Task>(m_daoImplNeeds->statement(Traits::selectAll), fromRow, location);
    }

private:
    static Task fromRow(const SqlStatement &row)
    {
        return Task(row.int64(0), row.text(1), Traits::State::fromInt(row.int32(2)));
    }

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
