/*
 * Checks two rules of UserSessionView as a plain value, without pool, engine or event loop: which
 * device token a call push goes to, and what the text form may reveal.
 */
#include "services/UserSessionView.h"

#include <gtest/gtest.h>

namespace {

TEST(UserSessionViewTest, CallPushesUseTheOrdinaryTokenOnAndroidOnlyAndTheVoIpTokenElsewhere)
{
    const struct
    {
        ClientType::Value clientType;
        const char *expectedToken;
    } cases[] = {{ClientType::Android, "client"}, {ClientType::iOS, "voip"},  {ClientType::Windows, "voip"},
                 {ClientType::Web, "voip"},       {ClientType::Unknown, "voip"}};
    for (const auto &entry : cases) {
        // Both tokens are set in every row, so the result shows which one was chosen and not which
        // one happened to be there.
        const UserSessionView session(1, QByteArray(32, 's'), entry.clientType, QStringLiteral("client"),
                                      QStringLiteral("voip"), QByteArray(), false);
        EXPECT_EQ(session.callPushNotificationDeviceToken(), QLatin1String(entry.expectedToken))
            << ClientType(entry.clientType).name().toStdString();
    }
}

TEST(UserSessionViewTest, TheTextShowsTheIdHashButNeitherTheIdNorTokensNorKey)
{
    const QByteArray userSessionId =
        QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
    const UserSessionView session(7, userSessionId, ClientType::iOS, QStringLiteral("client-secret"),
                                  QStringLiteral("voip-secret"), QByteArray("key-secret"), true);
    const QString text = session.toString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(session.userSessionIdHash().toHex()))) << text.toStdString();
    // The id is searched for as hex, the form in which the hash appears in the text. The other
    // values are distinctive words, so a hit points to the leaked field.
    for (const QString &secret : {QString::fromLatin1(userSessionId.toHex()), QStringLiteral("client-secret"),
                                  QStringLiteral("voip-secret"), QStringLiteral("key-secret")})
        EXPECT_FALSE(text.contains(secret)) << text.toStdString();
    // A default-constructed view has a fixed text of its own.
    EXPECT_EQ(UserSessionView().toString(), QStringLiteral("UserSessionView[Null]"));
}

} // namespace
