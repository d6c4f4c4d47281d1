/*
 * Binds the generic AttachmentTaskTable to download tasks. The traits supply the task and state
 * classes and the SQL, and the DAO holds one table object built from them. A task is identified by
 * its attachment id, so an attachment has at most one download task.
 */
#pragma once

#include "dao/AttachmentDownloadTaskDao.h"
#include "storage_impl/AttachmentTaskTable.h"

namespace storage_impl {

// AttachmentTaskTable looks these members up by name at compile time, and binds and reads by
// position; the names and the order of columns and placeholders have to match what it does.
struct AttachmentDownloadTaskTableTraits
{
    using Task = AttachmentDownloadTask;
    using State = AttachmentDownloadTaskState;

    // The column order is read back by position: attachment id, file path, state. The file path
    // may be null, the state may not.
    static constexpr char tableDdl[] =
        "CREATE TABLE IF NOT EXISTS ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, FILE_PATH_NAME TEXT, "
        "STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES ATTACHMENT (ATTACHMENT_ID))";
    static constexpr char insert[] =
        "INSERT INTO ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID, FILE_PATH_NAME, STATE ) VALUES (?, ?, ?)";
    // The attachment id comes last, after the file path and the state, as
    // AttachmentTaskTable::update passes them.
    static constexpr char update[] =
        "UPDATE ATTACHMENT_DOWNLOAD_TASK SET FILE_PATH_NAME = ?, STATE = ? WHERE ATTACHMENT_ID = ?";
    static constexpr char remove[] = "DELETE FROM ATTACHMENT_DOWNLOAD_TASK WHERE ATTACHMENT_ID = ?";
    static constexpr char find[] = "SELECT * FROM ATTACHMENT_DOWNLOAD_TASK WHERE ATTACHMENT_ID = ?";
    // No ORDER BY: a scan of the table gives ascending attachment ids anyway.
    static constexpr char selectAll[] = "SELECT * FROM ATTACHMENT_DOWNLOAD_TASK";
};

// The ATTACHMENT_DOWNLOAD_TASK table over SQLite.
// Its statements run pooled, through StatementRunner.
class AttachmentDownloadTaskDaoImpl : public AttachmentDownloadTaskDao
{
public:
    explicit AttachmentDownloadTaskDaoImpl(DaoImplNeeds *daoImplNeeds);

    void insertAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void updateAttachmentDownloadTask(const AttachmentDownloadTask &task) override;
    void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override;
    QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() override;

private:
    // Held by value, so the table is set up when the DAO is constructed.
    AttachmentTaskTable<AttachmentDownloadTaskTableTraits> m_table;
};

} // namespace storage_impl
