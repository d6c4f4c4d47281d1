/*
 * Checks that an attachment set is ordered by id, keeps one entry per id and lets a later insert
 * replace an earlier one.
 */
#include "sets/AttachmentSet.h"

#include <gtest/gtest.h>

namespace {

Attachment attachmentOf(qint64 id, qint64 fileSize = 1)
{
    return Attachment(id, 1, 2, AttachmentState::Initial, QStringLiteral("f"), fileSize, QByteArray(),
                      AttachmentProperties(), 1, 2);
}

TEST(AttachmentSetTest, OrdersReplacesAndListsIds)
{
    AttachmentSet set(QList<Attachment>{attachmentOf(5), attachmentOf(-1), attachmentOf(5)});
    set.insert(attachmentOf(3));
    set.insert(attachmentOf(5, 99));
    EXPECT_EQ(set.attachmentIds().values(), (QList<qint64>{-1, 3, 5}));
    // Index 2 is id 5, after -1 and 3. The size 99, not the default 1, proves that the last insert
    // won.
    EXPECT_EQ(set.at(2).fileSize(), 99);
}

} // namespace
