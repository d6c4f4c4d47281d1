/*
 * Pins down the behaviour of attachments and of their properties: null state, debug text,
 * comparison by ids, and the byte form. The attachment tests compare against one sample with known
 * values. The properties are read from a table of good and odd inputs, and written against fixed
 * bytes, so that reader and writer cannot drift together unnoticed.
 */
#include "attachments/Attachment.h"
#include "attachments/AttachmentProperties.h"
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

#include "LogCapture.h"
#include "ItemListBytes.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The ids, the size and the two times all differ from each other, so exchanged constructor
// arguments would show in the text test.
Attachment sampleAttachment()
{
    AttachmentProperties properties;
    properties.m_hasThumbnail = true;
    return Attachment(30, 10, 20, AttachmentState::ReadyForDownloadFromServerToClient, QStringLiteral("report.pdf"),
                      4096, QByteArray::fromHex("ab01"), properties, 1000, 2000);
}

TEST(AttachmentTest, DefaultIsNullAndUploadingWithEmptyChecksum)
{
    const Attachment attachment;
    EXPECT_TRUE(attachment.isNull());
    EXPECT_EQ(attachment.attachmentState(), AttachmentState::UploadFromClientToServerInProgress);
    EXPECT_TRUE(attachment.fileChecksum().isEmpty());
    EXPECT_FALSE(attachment.properties().m_hasThumbnail);
    EXPECT_FALSE(sampleAttachment().isNull());
}

TEST(AttachmentTest, TextShowsTheChecksumAsLowercaseHexAndNullAsNull)
{
    EXPECT_EQ(Attachment().toString(), QStringLiteral("Attachment[Null]"));
    // The labels are part of the expectation, including the literal
    // "QString(m_fileChecksum.toHex())". The nested properties text shows that toString descends
    // into them.
    EXPECT_EQ(sampleAttachment().toString(),
              QStringLiteral("Attachment[m_attachmentId=30, m_textMessageId=10, m_roomId=20, "
                             "m_attachmentState.name()=ReadyForDownloadFromServerToClient, m_fileName=report.pdf, "
                             "m_fileSize=4096, QString(m_fileChecksum.toHex())=ab01, "
                             "m_properties=AttachmentProperties[m_hasThumbnail=true], m_createdUtcMillis=1000, "
                             "m_lastModifiedUtcMillis=2000]"));
}

TEST(AttachmentTest, SameIdsIgnoreEverythingButAttachmentMessageAndRoom)
{
    const Attachment sample = sampleAttachment();
    // Shares the three ids with the sample and differs in everything else, also in the thumbnail
    // flag, which is false here. The pair must have the same ids and still be unequal.
    const Attachment changedContent(30, 10, 20, AttachmentState::Initial, QStringLiteral("other"), 1, QByteArray(),
                                    AttachmentProperties(), 5, 6);
    EXPECT_TRUE(sample.hasSameIds(changedContent));
    EXPECT_NE(sample, changedContent);
    // Each of the three differs from the sample in exactly one id, so a comparison that forgot one
    // of them would fail on its own entry, which the message then prints.
    for (const Attachment &other : {Attachment(31, 10, 20, AttachmentState::Initial, {}, 0, {}, {}, 0, 0),
                                    Attachment(30, 11, 20, AttachmentState::Initial, {}, 0, {}, {}, 0, 0),
                                    Attachment(30, 10, 21, AttachmentState::Initial, {}, 0, {}, {}, 0, 0)})
        EXPECT_FALSE(sample.hasSameIds(other)) << other.toString().toStdString();
}

TEST(AttachmentTest, SetLastModifiedChangesThatFieldOnly)
{
    Attachment attachment = sampleAttachment();
    attachment.setLastModifiedUtcMillis(9000);
    EXPECT_EQ(attachment.lastModifiedUtcMillis(), 9000);
    // The creation time and the ids stand for the fields that must stay as they were.
    EXPECT_EQ(attachment.createdUtcMillis(), 1000);
    EXPECT_TRUE(attachment.hasSameIds(sampleAttachment()));
}

// One input with the flag expected from it. The name becomes part of the test's name through
// rowName, so it has to be unique within the table and made of letters, digits or underscores.
struct PropertiesReadCase
{
    const char *name;
    QByteArray bytes;
    bool hasThumbnail;
};

class AttachmentPropertiesReadTest : public testing::TestWithParam<PropertiesReadCase>
{
};

// The log must stay empty for every row, so even unusable bytes and a key of the wrong type count
// as a quiet false.
TEST_P(AttachmentPropertiesReadTest, ReadsTheFlagOrFalseWithoutLog)
{
    LogCapture log;
    EXPECT_EQ(AttachmentProperties::fromByteArray(GetParam().bytes).m_hasThumbnail, GetParam().hasThumbnail);
    EXPECT_EQ(log.count(), 0);
}

// The flag lives under key 1 as a bool. MissingKey has only key 2, and KeyOfAnotherType has key 1
// as an Int32 whose value 1 must not be taken for true. HandMadeTrue uses literal bytes and so
// does not depend on the writer.
INSTANTIATE_TEST_SUITE_P(
    Reading, AttachmentPropertiesReadTest,
    testing::Values(PropertiesReadCase{"EmptyBytes", QByteArray(), false},
                    PropertiesReadCase{"NoArgMap", QByteArray::fromHex("17"), false},
                    PropertiesReadCase{"MissingKey", argMapBytes([](ArgMap &m) { m.insertBool(2, true); }), false},
                    PropertiesReadCase{"KeyOfAnotherType", argMapBytes([](ArgMap &m) { m.insertInt32(1, 1); }), false},
                    PropertiesReadCase{"HandMadeTrue", QByteArray::fromHex("0401001802000000" "0101"), true},
                    PropertiesReadCase{"TrueAmongUnknownKeys",
                                       argMapBytes([](ArgMap &m) {
                                           // Key 7 is unknown to the properties and must not
                                           // disturb the reading of key 1.
                                           m.insertBool(1, true);
                                           m.insertString(7, QStringLiteral("x"));
                                       }),
                                       true}),
    rowName<PropertiesReadCase>);

// False is written out too, not left away: the two expected texts have the same length and differ
// only in the last byte. The last check reads the written bytes back.
TEST(AttachmentPropertiesWriteTest, AlwaysWritesItsOneKey)
{
    AttachmentProperties properties;
    EXPECT_EQ(properties.toByteArray().toHex(), QByteArray("0401001802000000" "0100"));
    properties.m_hasThumbnail = true;
    EXPECT_EQ(properties.toByteArray().toHex(), QByteArray("0401001802000000" "0101"));
    EXPECT_EQ(AttachmentProperties::fromByteArray(properties.toByteArray()), properties);
}

} // namespace
