/*
 * Checks PasswordVerifier, which turns a password into a salted Argon2id string and later tests
 * candidates against it. The string is made from the password's SHA-1 hex digest, so a digest
 * alone is enough to create one, and check() accepts either the password or that digest. A wrong
 * candidate is refused silently, whereas a stored string that is no verifier is refused with a
 * critical log entry. The cost parameters are static state shared by the tests, so whoever changes
 * them must put them back.
 */
#include "users/PasswordVerifier.h"

#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

// Verifiers at the lowest cost Argon2 accepts keep the tests fast; the default form is checked on its own.
class PasswordVerifierTest : public testing::Test
{
protected:
    // The order is memory in KiB, passes, lanes. A failed ASSERT here makes GoogleTest skip the
    // test body, so no test runs at unexpected costs.
    void SetUp() override { ASSERT_TRUE(PasswordVerifier::setCostParameters({8, 1, 1})); }
    // The costs outlive the fixture object. Without this reset the default-cost test would fail if
    // it ran after one of these, and the test that raises the costs itself would leak them too.
    void TearDown() override { PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters()); }
};

struct DigestCase
{
    const char *name;
    QString password;
    const char *digest;
};

class PasswordDigestTest : public testing::TestWithParam<DigestCase>
{
};

// Also ties the two functions together: what digestOf writes, isDigest must recognise.
TEST_P(PasswordDigestTest, IsLowercaseHexSha1OfTheUtf8Bytes)
{
    const QString digest = PasswordVerifier::digestOf(GetParam().password);
    EXPECT_EQ(digest, QString::fromLatin1(GetParam().digest));
    EXPECT_TRUE(PasswordVerifier::isDigest(digest));
}

// The Cyrillic row has 6 letters but 12 UTF-8 bytes, so hashing Latin-1 or UTF-16 data would give
// another digest. The empty row passes a null QString, which counts as zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordDigestTest,
    testing::Values(DigestCase{"PublishedVectorAbc", QStringLiteral("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d"},
                    DigestCase{"EmptyPasswordIsDigestOfNoBytes", QString(), "da65b2d789c8e4755ffccaefdd482ef14ac16e40"},
                    DigestCase{"NonAsciiIsHashedAsUtf8", QStringLiteral("пароль"),
                               "5670b4358ae287fe8e74c2ff6f6293f905409077"}),
    rowName<DigestCase>);

// Each refused string breaks one rule: uppercase letters, 39 digits, 41 digits, and a g among 40
// characters.
TEST(PasswordDigestShapeTest, OnlyFortyLowercaseHexDigitsAreADigest)
{
    EXPECT_TRUE(PasswordVerifier::isDigest(QStringLiteral("0123456789abcdef0123456789abcdef01234567")));
    EXPECT_FALSE(PasswordVerifier::isDigest(QStringLiteral("0123456789ABCDEF0123456789abcdef01234567")));
    EXPECT_FALSE(PasswordVerifier::isDigest(QStringLiteral("0123456789abcdef0123456789abcdef0123456")));
    EXPECT_FALSE(PasswordVerifier::isDigest(QStringLiteral("0123456789abcdef0123456789abcdef012345678")));
    EXPECT_FALSE(PasswordVerifier::isDigest(QStringLiteral("0123456789abcdef0123456789abcdef0123456g")));
}

TEST(PasswordVerifierDefaultCostTest, WritesThePhcFormWithTheDefaultCosts)
{
    // Stops the test if earlier code left other costs behind, since the prefix expected below
    // holds for the defaults alone.
    ASSERT_EQ(PasswordVerifier::costParameters(), PasswordVerifier::CostParameters());
    const QString verifier = PasswordVerifier::fromPassword(QStringLiteral("secret"));
    // 19456 KiB is 19 MiB, with 2 passes and 1 lane. The costs are part of the stored text, so
    // changing the defaults changes this prefix.
    EXPECT_TRUE(verifier.startsWith(QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$"))) << verifier.toStdString();
    EXPECT_TRUE(PasswordVerifier::isVerifier(verifier));
    EXPECT_TRUE(PasswordVerifier::check(QStringLiteral("secret"), verifier));
}

struct CheckCase
{
    const char *name;
    // A function rather than a string, because the verifier gets a new salt on each run and a row
    // cannot know it in advance. The lambdas must stay without captures to convert to this pointer
    // type.
    QString (*candidate)(const QString &verifier);
    bool accepted;
};

const QString kPassword = QStringLiteral("correct horse battery staple");

// Takes the low-cost fixture and adds the parameter through WithParamInterface; TestWithParam
// would bring in a second testing::Test base.
class PasswordCheckTest : public PasswordVerifierTest, public testing::WithParamInterface<CheckCase>
{
};

TEST_P(PasswordCheckTest, AcceptsOnlyThePasswordOrItsDigest)
{
    const QString verifier = PasswordVerifier::fromPassword(kPassword);
    ASSERT_TRUE(PasswordVerifier::isVerifier(verifier));
    LogCapture log;
    EXPECT_EQ(PasswordVerifier::check(GetParam().candidate(verifier), verifier), GetParam().accepted);
    // A wrong password is an ordinary outcome, so refusals must leave the log empty too.
    EXPECT_EQ(log.count(), 0) << log.texts().join(u'\n').toStdString();
}

// The refused rows are near misses: one letter too many, the digest of another password, and the
// right digest in uppercase, which is then neither a digest nor the password. The stored string
// itself must not open the account either.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordCheckTest,
    testing::Values(
        CheckCase{"ThePassword", [](const QString &) { return kPassword; }, true},
        CheckCase{"ItsDigest", [](const QString &) { return PasswordVerifier::digestOf(kPassword); }, true},
        CheckCase{"WrongPassword", [](const QString &) { return QStringLiteral("correct horse battery stapler"); },
                  false},
        CheckCase{"DigestOfWrongPassword",
                  [](const QString &) { return PasswordVerifier::digestOf(QStringLiteral("wrong")); }, false},
        CheckCase{"UppercaseDigestIsNoDigest",
                  [](const QString &) { return PasswordVerifier::digestOf(kPassword).toUpper(); }, false},
        CheckCase{"TheVerifierItself", [](const QString &verifier) { return verifier; }, false},
        CheckCase{"EmptyCandidate", [](const QString &) { return QString(); }, false}),
    rowName<CheckCase>);

TEST_F(PasswordVerifierTest, TwoVerifiersOfOnePasswordDifferAndBothCheck)
{
    const QString first = PasswordVerifier::fromPassword(kPassword);
    const QString second = PasswordVerifier::fromPassword(kPassword);
    // Password and costs are equal, so just the salt can make the strings differ. Verifiers
    // therefore cannot be compared with each other; check() has to be asked.
    EXPECT_NE(first, second);
    EXPECT_TRUE(PasswordVerifier::check(kPassword, first));
    EXPECT_TRUE(PasswordVerifier::check(kPassword, second));
}

TEST_F(PasswordVerifierTest, PasswordThatLooksLikeADigestIsAcceptedAsPassword)
{
    // Its shape alone cannot tell whether this is a password or a digest. Taken as a digest it
    // does not match, because the verifier was made from the digest of this text, so check() must
    // also try it as a password.
    const QString hexPassword = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    const QString verifier = PasswordVerifier::fromPassword(hexPassword);
    EXPECT_TRUE(PasswordVerifier::check(hexPassword, verifier));
    EXPECT_TRUE(PasswordVerifier::check(PasswordVerifier::digestOf(hexPassword), verifier));
}

TEST_F(PasswordVerifierTest, DigestFromElsewhereIsWrappedIntoAVerifierOfThePassword)
{
    // fromDigest never sees the password, so the check below can succeed only if check() hashes
    // the candidate to the same digest first. This lets stored digests be converted without asking
    // users for their passwords.
    const QString verifier = PasswordVerifier::fromDigest(PasswordVerifier::digestOf(kPassword));
    EXPECT_TRUE(PasswordVerifier::isVerifier(verifier));
    EXPECT_TRUE(PasswordVerifier::check(kPassword, verifier));
}

TEST_F(PasswordVerifierTest, DigestCheckAcceptsOnlyThePasswordsDigest)
{
    const QString verifier = PasswordVerifier::fromPassword(kPassword);
    EXPECT_TRUE(PasswordVerifier::checkDigest(PasswordVerifier::digestOf(kPassword), verifier));
    EXPECT_FALSE(PasswordVerifier::checkDigest(PasswordVerifier::digestOf(kPassword + QLatin1Char('x')), verifier));
    // check() would accept this password; checkDigest takes nothing but the digest form.
    EXPECT_FALSE(PasswordVerifier::checkDigest(kPassword, verifier));
    EXPECT_FALSE(PasswordVerifier::checkDigest(QString(), verifier));
    // A password that looks like a digest is no digest of itself here, unlike for check.
    const QString hexPassword = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    EXPECT_FALSE(PasswordVerifier::checkDigest(hexPassword, PasswordVerifier::fromPassword(hexPassword)));
}

TEST_F(PasswordVerifierTest, WrappingSomethingElseThanADigestGivesNothing)
{
    LogCapture log;
    EXPECT_TRUE(PasswordVerifier::fromDigest(QStringLiteral("plain password")).isEmpty());
    // The entry gives the length, 14 for "plain password", and not the text, which could be a real
    // password.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Not a password digest; digest.length(): 14"});
}

TEST_F(PasswordVerifierTest, VerifierKeepsTheCostsItWasMadeWith)
{
    const QString verifier = PasswordVerifier::fromPassword(kPassword);
    // Changed between making and checking: check() must use the costs written in the verifier, not
    // the current ones, or raising the costs would lock out existing passwords. Argon2 needs at
    // least 8 KiB per lane, hence 16 for two lanes.
    ASSERT_TRUE(PasswordVerifier::setCostParameters({16, 2, 2}));
    EXPECT_TRUE(verifier.startsWith(QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$")));
    EXPECT_TRUE(PasswordVerifier::check(kPassword, verifier));
    EXPECT_TRUE(PasswordVerifier::fromPassword(kPassword).startsWith(QStringLiteral("$argon2id$v=19$m=16,t=2,p=2$")));
}

TEST_F(PasswordVerifierTest, UnusableCostsAreLoggedAndNotApplied)
{
    LogCapture log;
    // Zero passes is refused here, and below it 4 KiB, which is under the minimum of 8 for one
    // lane.
    EXPECT_FALSE(PasswordVerifier::setCostParameters({8, 0, 1}));
    EXPECT_FALSE(PasswordVerifier::setCostParameters({4, 1, 1}));
    EXPECT_EQ(log.texts(QtCriticalMsg),
              (QStringList{"Unusable Argon2id costs: m=8,t=0,p=1", "Unusable Argon2id costs: m=4,t=1,p=1"}));
    // Refused values must leave the fixture's costs in force, not fall back to the defaults.
    EXPECT_EQ(PasswordVerifier::costParameters(), (PasswordVerifier::CostParameters{8, 1, 1}));
}

struct DamagedVerifierCase
{
    const char *name;
    QString (*damage)(const QString &verifier);
};

class DamagedVerifierTest : public PasswordVerifierTest, public testing::WithParamInterface<DamagedVerifierCase>
{
};

TEST_P(DamagedVerifierTest, RefusesEveryCandidateWithOneCriticalEntry)
{
    const QString damaged = GetParam().damage(PasswordVerifier::fromPassword(kPassword));
    EXPECT_FALSE(PasswordVerifier::isVerifier(damaged));
    // Opened after isVerifier, so the one expected entry belongs to check(). The candidate is the
    // right password, which leaves the damage as the only reason to refuse.
    LogCapture log;
    EXPECT_FALSE(PasswordVerifier::check(kPassword, damaged));
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Stored password hash is no verifier; verifier.length(): %1")
                              .arg(damaged.length())});
}

// The replacements rely on the fixture's costs: "m=8," and "p=1$" occur in the text because of {8,
// 1, 1}, and with other costs replace() would change nothing. HashCutOff keeps the text up to the
// last $, so the hash field is empty. 4194304 KiB is 4 GiB, refused as beyond the bound even
// though the text is well formed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedVerifierTest,
    testing::Values(
        DamagedVerifierCase{"LegacyUnsaltedDigest", [](const QString &) { return PasswordVerifier::digestOf(kPassword); }},
        DamagedVerifierCase{"Empty", [](const QString &) { return QString(); }},
        DamagedVerifierCase{"OtherAlgorithm",
                            [](const QString &v) { return QString(v).replace("$argon2id$", "$argon2i$"); }},
        DamagedVerifierCase{"HashCutOff", [](const QString &v) { return v.left(v.lastIndexOf(u'$') + 1); }},
        DamagedVerifierCase{"MemoryCostBeyondBound",
                            [](const QString &v) { return QString(v).replace("m=8,", "m=4194304,"); }},
        DamagedVerifierCase{"NoLanes", [](const QString &v) { return QString(v).replace("p=1$", "p=0$"); }}),
    rowName<DamagedVerifierCase>);

TEST_F(PasswordVerifierTest, ChangedHashIsAMismatchNotAnError)
{
    QString verifier = PasswordVerifier::fromPassword(kPassword);
    // In unpadded Base64 the last character can carry fill bits, so altering it might make the
    // text malformed. The one before it holds hash bits alone, which keeps this a readable
    // verifier with a different hash.
    const qsizetype last = verifier.size() - 2;
    // Swapping A for B, and anything else for A, guarantees a real change whatever the random salt
    // produced.
    verifier[last] = verifier[last] == u'A' ? u'B' : u'A';
    LogCapture log;
    EXPECT_FALSE(PasswordVerifier::check(kPassword, verifier));
    EXPECT_EQ(log.count(), 0) << log.texts().join(u'\n').toStdString();
}

} // namespace
