#include "sets/TextMessageSet.h"

#include <gtest/gtest.h>

namespace {

TextMessage setMessage(qint64 id, const QString &text = QStringLiteral("t"))
{
    return TextMessage(id, 1, 2, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
                       TextMessageProperties(), 1, 2);
}

TEST(TextMessageSetTest, OrdersAndReplaces)
{
    TextMessageSet set(QList<TextMessage>{setMessage(9), setMessage(4), setMessage(9)});
    set.insert(setMessage(6));
    set.insert(setMessage(4, QStringLiteral("edited")));
    ASSERT_EQ(set.size(), 3);
    EXPECT_EQ(set.at(0), setMessage(4, QStringLiteral("edited")));
    EXPECT_EQ(set.at(1).textMessageId(), 6);
    EXPECT_EQ(set.at(2).textMessageId(), 9);
}

TEST(TextMessageSetTest, SingleMessageSetHoldsANullMessageToo)
{
    const TextMessageSet set{TextMessage()};
    ASSERT_EQ(set.size(), 1);
    EXPECT_TRUE(set.at(0).isNull());
    EXPECT_EQ(set.toString(), QStringLiteral("TextMessageSet[TextMessage[Null]]"));
    EXPECT_EQ(TextMessageSet().toString(), QStringLiteral("TextMessageSet[]"));
}

} // namespace
