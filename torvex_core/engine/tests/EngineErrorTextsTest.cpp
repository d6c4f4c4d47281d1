/*
 * Pins the exact wording of the engine's error texts. A table pairs builders that take one id with
 * an id and the whole expected string, and a separate test covers the builder that takes two ids.
 */
#include "QtPrinters.h"
#include "EngineErrorTexts.h"

#include <gtest/gtest.h>

namespace {

struct ErrorTextRow
{
    const char *builder;
    // Only builders with a single qint64 parameter fit this pointer.
    QString (*build)(qint64);
    qint64 id;
    const char *text;
};

// Shows a row as the call it makes, such as roomNotFoundErrorText(-3).
void PrintTo(const ErrorTextRow &row, std::ostream *out)
{
    *out << row.builder << "(" << row.id << ")";
}

class EngineErrorTextTest : public testing::TestWithParam<ErrorTextRow>
{
};

TEST_P(EngineErrorTextTest, PrefixIdAndFullStop)
{
    EXPECT_EQ(GetParam().build(GetParam().id), QString::fromLatin1(GetParam().text));
}

// 9007199254740993 is 2^53 + 1, which a double would turn into 9007199254740992. The smallest
// qint64 is written as a subtraction because 9223372036854775808 alone does not fit the type.
INSTANTIATE_TEST_SUITE_P(
    Builders, EngineErrorTextTest,
    testing::Values(ErrorTextRow{"attachmentNotFoundErrorText", attachmentNotFoundErrorText, 12,
                                 "Attachment not found by attachmentId=12."},
                    ErrorTextRow{"roomNotFoundErrorText", roomNotFoundErrorText, -3, "Room not found by roomId=-3."},
                    ErrorTextRow{"textMessageAlreadyExistsErrorText", textMessageAlreadyExistsErrorText, 0,
                                 "TextMessage already exists with textMessageId=0."},
                    ErrorTextRow{"textMessageNotFoundErrorText", textMessageNotFoundErrorText, 9007199254740993,
                                 "TextMessage not found by textMessageId=9007199254740993."},
                    ErrorTextRow{"topLevelTextMessageExpectedErrorText", topLevelTextMessageExpectedErrorText, 44,
                                 "Top level TextMessage expected by textMessageId=44."},
                    ErrorTextRow{"userNotFoundErrorText", userNotFoundErrorText, -9223372036854775807 - 1,
                                 "User not found by userId=-9223372036854775808."}));

TEST(UserToRoomRelationNotFoundErrorTextTest, BothIdsWithTheirSigns)
{
    // Two different ids, so that swapped arguments would show.
    EXPECT_EQ(userToRoomRelationNotFoundErrorText(7, 9),
              QStringLiteral("UserToRoomRelation not found by userId=7 and roomId=9."));
    EXPECT_EQ(userToRoomRelationNotFoundErrorText(-7, -9),
              QStringLiteral("UserToRoomRelation not found by userId=-7 and roomId=-9."));
}

} // namespace
