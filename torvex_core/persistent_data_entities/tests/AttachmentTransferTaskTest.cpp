/*
 * Checks the null state, the debug texts and the comparison of upload and download tasks. Both
 * kinds are tested side by side because they share the same shape but have separate state types.
 */
#include "attachment_tasks/AttachmentDownloadTask.h"
#include "attachment_tasks/AttachmentUploadTask.h"

#include <gtest/gtest.h>

namespace {

TEST(AttachmentTransferTaskTest, NullTasks)
{
    const AttachmentUploadTask upload;
    const AttachmentDownloadTask download;
    EXPECT_TRUE(upload.isNull());
    EXPECT_EQ(upload.attachmentId(), 0);
    // The path must be a null QString, which is stricter than an empty one.
    EXPECT_TRUE(upload.filePathName().isNull());
    EXPECT_EQ(upload.state(), AttachmentUploadTaskState::Active);
    EXPECT_EQ(download.state(), AttachmentDownloadTaskState::Active);
    EXPECT_EQ(upload.toString(), QStringLiteral("AttachmentUploadTask[Null]"));
    EXPECT_EQ(download.toString(), QStringLiteral("AttachmentDownloadTask[Null]"));
}

TEST(AttachmentTransferTaskTest, TextsOfTasks)
{
    const AttachmentDownloadTask download(12, QStringLiteral("/data/12.bin"), AttachmentDownloadTaskState::Completed);
    EXPECT_FALSE(download.isNull());
    EXPECT_EQ(download.toString(), QStringLiteral("AttachmentDownloadTask[m_attachmentId=12, "
                                                  "m_filePathName=/data/12.bin, m_state.name()=Completed]"));
    // The negative id must be kept and printed as it is.
    const AttachmentUploadTask upload(-3, QStringLiteral("u"), AttachmentUploadTaskState::Paused);
    EXPECT_EQ(upload.toString(),
              QStringLiteral("AttachmentUploadTask[m_attachmentId=-3, m_filePathName=u, m_state.name()=Paused]"));
    // Only the state differs, Paused against Active, so this proves that the comparison includes
    // it.
    EXPECT_NE(upload, AttachmentUploadTask(-3, QStringLiteral("u"), AttachmentUploadTaskState::Active));
}

} // namespace
