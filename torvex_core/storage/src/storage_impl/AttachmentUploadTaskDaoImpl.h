/*
 * Sets up upload tasks on top of the generic AttachmentTaskTable. The traits carry the classes and
 * SQL that differ from the download side, while binding, running and row reading come from the
 * template. The attachment id is the primary key, so a second upload task for the same attachment
 * cannot be inserted.
 */
#pragma once

#include "dao/AttachmentUploadTaskDao.h"
#include "storage_impl/AttachmentTaskTable.h"

namespace storage_impl {

// Used only at compile time. The template expects exactly these member names and fixed positions
// for columns and placeholders, so a new column also needs a change in AttachmentTaskTable.
struct AttachmentUploadTaskTableTraits
{
    using Task = AttachmentUploadTask;
    using State = AttachmentUploadTaskState;

    // Rows are read back by position, so attachment id, file path and state must stay in this
    // order.
    static constexpr char tableDdl[] =
        "CREATE TABLE IF NOT EXISTS ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, FILE_PATH_NAME TEXT, "
        "STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES ATTACHMENT (ATTACHMENT_ID))";
    // The placeholders follow the column list, with the attachment id first; the update below
    // takes it last.
    static constexpr char insert[] =
        "INSERT INTO ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID, FILE_PATH_NAME, STATE ) VALUES (?, ?, ?)";
    static constexpr char update[] =
        "UPDATE ATTACHMENT_UPLOAD_TASK SET FILE_PATH_NAME = ?, STATE = ? WHERE ATTACHMENT_ID = ?";
    static constexpr char remove[] = "DELETE FROM ATTACHMENT_UPLOAD_TASK WHERE ATTACHMENT_ID = ?";
    static constexpr char find[] = "SELECT * FROM ATTACHMENT_UPLOAD_TASK WHERE ATTACHMENT_ID = ?";
    // No ORDER BY: a scan of the table gives ascending attachment ids anyway.
    static constexpr char selectAll[] = "SELECT * FROM ATTACHMENT_UPLOAD_TASK";
};

// The ATTACHMENT_UPLOAD_TASK table over SQLite.
// Its statements run pooled, through StatementRunner.
class AttachmentUploadTaskDaoImpl : public AttachmentUploadTaskDao
{
public:
    explicit AttachmentUploadTaskDaoImpl(DaoImplNeeds *daoImplNeeds);

    void insertAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void updateAttachmentUploadTask(const AttachmentUploadTask &task) override;
    void deleteAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    AttachmentUploadTask findAttachmentUploadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentUploadTask> selectAllAttachmentUploadTasks() override;

private:
    // Its constructor runs the table's DDL, so creating the DAO already writes the schema.
    AttachmentTaskTable<AttachmentUploadTaskTableTraits> m_table;
};

} // namespace storage_impl
