/*
 * Tests the way from the launcher's text fields to the server's command line: splitting the free
 * options, building the argument list, showing it with passwords masked, and checking host, port
 * and storage directory. The functions under test take their input as parameters and are run over
 * tables of rows, each row becoming a named test. The validator also reports through the log, so
 * its test captures critical messages and compares them along with the result, using a temporary
 * directory for the storage paths.
 */
#include "server_launch/LaunchOptionsValidator.h"
#include "server_launch/ServerArguments.h"

#include "config/ServerLaunchConfig.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct SplitCase
{
    const char *name;
    const char *options;
    QStringList expected;
};

class SplitOptionsTest : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitOptionsTest, SplitsLikeAShell)
{
    EXPECT_EQ(ServerArguments::splitOptions(QString::fromUtf8(GetParam().options)), GetParam().expected);
}

// Quotes and backslashes work much as in a shell, with some differences: empty quotes give no
// token, an unclosed quote keeps the text up to the end, and a no-break space separates too.
// Quotes do not end a token by themselves: in --x="a b"c the blank is kept and the c still joins,
// giving "--x=a bc". The no-break space row is written as two literals because the b after it
// would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Options, SplitOptionsTest,
    testing::Values(
        SplitCase{"Empty", "", {}},
        SplitCase{"OnlyBlanks", " \t  ", {}},
        SplitCase{"RunsOfBlanksGiveNoEmptyTokens", "  --a   b\t\tc  ", {"--a", "b", "c"}},
        SplitCase{"DoubleQuotedBlankStaysOneToken", "--dir \"my dir\"", {"--dir", "my dir"}},
        SplitCase{"DoubleQuoteInsideSingleQuotesIsKept", "'say \"hi\"'", {"say \"hi\""}},
        SplitCase{"SingleQuoteInsideDoubleQuotesIsKept", "\"it's\"", {"it's"}},
        SplitCase{"BackslashBlankJoinsWords", "my\\ dir", {"my dir"}},
        SplitCase{"TwoBackslashesGiveOne", "a\\\\b", {"a\\b"}},
        SplitCase{"EscapedQuoteIsKept", "a\\\"b", {"a\"b"}},
        SplitCase{"EmptyQuotesGiveNoToken", "a \"\" ''", {"a"}},
        SplitCase{"TrailingBackslashIsDropped", "a b\\", {"a", "b"}},
        SplitCase{"QuoteJoinsWithTextAround", "--x=\"a b\"c", {"--x=a bc"}},
        SplitCase{"UnclosedQuoteKeepsItsText", "a \"b c", {"a", "b c"}},
        SplitCase{"NoBreakSpaceSeparates", "a\xc2\xa0" "b", {"a", "b"}},
        SplitCase{"InitialAccounts", "--initial-accounts /tmp/accounts.json",
                  {"--initial-accounts", "/tmp/accounts.json"}}),
    rowName<SplitCase>);

ServerLaunchConfig launchConfig(const QString &host, quint16 port, const QString &storageDir,
                                const QString &otherOptions)
{
    ServerLaunchConfig config;
    config.m_listenHost = host;
    config.m_listenPort = port;
    config.m_storageDir = storageDir;
    config.m_otherOptions = otherOptions;
    return config;
}

TEST(ServerArgumentsTest, ListenAndStorageComeFirstThenTheOtherOptions)
{
    EXPECT_EQ(ServerArguments::fromConfig(launchConfig("127.0.0.1", 7777, "/var/torvex", "")),
              QStringList({"--listen", "127.0.0.1:7777", "--storage-dir", "/var/torvex"}));
    // The storage directory becomes one argument as it stands, blank included, since the list is
    // not split again. The other options do go through the splitting, so "/a b" loses its quotes
    // and stays whole.
    EXPECT_EQ(ServerArguments::fromConfig(launchConfig("::1", 7777, "/my storage", "--log-dir \"/a b\"")),
              QStringList({"--listen", "::1:7777", "--storage-dir", "/my storage", "--log-dir", "/a b"}));
}

struct DisplayCase
{
    const char *name;
    QStringList arguments;
    // Each argument is followed by a blank, the last one too, so the expected texts end in one.
    const char *expected;
};

class DisplayTextTest : public testing::TestWithParam<DisplayCase>
{
};

TEST_P(DisplayTextTest, QuotesBlanksAndMasksPasswords)
{
    EXPECT_EQ(ServerArguments::displayText(GetParam().arguments), QString::fromUtf8(GetParam().expected));
}

// The argument after --password or -password is replaced as a whole by six asterisks, so neither
// its length nor a blank inside it shows. With an equals sign the name stays and only the value is
// masked. The name has to match completely, so --passwords keeps its value, and a --password in
// last place has no value to mask.
INSTANTIATE_TEST_SUITE_P(
    Arguments, DisplayTextTest,
    testing::Values(
        DisplayCase{"Plain", {"--listen", "127.0.0.1:7777"}, "--listen 127.0.0.1:7777 "},
        DisplayCase{"BlankInsideIsQuoted", {"--storage-dir", "/my dir"}, "--storage-dir '/my dir' "},
        DisplayCase{"PasswordValueMasked",
                    {"--create-admin", "--username", "x", "--password", "secret word"},
                    "--create-admin --username x --password ****** "},
        DisplayCase{"SingleDashPasswordMasked", {"-password", "y"}, "-password ****** "},
        DisplayCase{"InlinePasswordMasked", {"--password=secret"}, "--password=****** "},
        DisplayCase{"PasswordLastHasNothingToMask", {"--password"}, "--password "},
        DisplayCase{"OtherOptionsWithEqualsShown", {"--log-dir=/x"}, "--log-dir=/x "},
        DisplayCase{"PasswordsOptionNameIsNotMasked", {"--passwords", "p"}, "--passwords p "}),
    rowName<DisplayCase>);

struct HostCase
{
    const char *name;
    const char *host;
    bool valid;
};

class HostValidationTest : public testing::TestWithParam<HostCase>
{
};

TEST_P(HostValidationTest, AcceptsLocalhostIpv4AndIpv6)
{
    EXPECT_EQ(LaunchOptionsValidator::isValidHost(QString::fromUtf8(GetParam().host)), GetParam().valid);
}

// IPv6 addresses need eight groups unless a double colon stands for the missing ones, and it may
// appear only once: seven groups alone fail, while "1::" and "::" pass. A group has at most four
// hex digits. Among names only localhost is accepted, in any case, so example.org fails. Digits of
// other scripts count as digits in the IPv4 form.
INSTANTIATE_TEST_SUITE_P(
    Hosts, HostValidationTest,
    testing::Values(HostCase{"Localhost", "localhost", true}, HostCase{"LocalhostInCapitals", "LOCALHOST", true},
                    HostCase{"Loopback", "127.0.0.1", true}, HostCase{"TooShort", "1.2.3", false},
                    HostCase{"TwoDots", "123.45.6", true}, HostCase{"TrailingDot", "11.2.3.", true},
                    HostCase{"ByteTooLarge", "256.1.1.1", false}, HostCase{"FourDots", "1.2.3.4.5", false},
                    HostCase{"FourDigits", "1234.1.1.1", false}, HostCase{"LeadingDot", ".1.2.3.4", false},
                    HostCase{"ArabicIndicDigits", "\xd9\xa1\xd9\xa2\xd9\xa7.0.0.1", true},
                    HostCase{"Name", "example.org", false}, HostCase{"Ipv6Loopback", "::1", true},
                    HostCase{"LinkLocal", "fe80::1", true}, HostCase{"EightGroups", "1:2:3:4:5:6:7:8", true},
                    HostCase{"SingleLeadingColon", ":1", false}, HostCase{"ThreeColons", "1:::2", false},
                    HostCase{"TwoDoubleColons", "1::2::3", false}, HostCase{"FiveHexDigits", "abcde::", false},
                    HostCase{"NineGroups", "1:2:3:4:5:6:7:8:9", false},
                    HostCase{"SevenGroupsNoDoubleColon", "1:2:3:4:5:6:7", false},
                    HostCase{"TrailingDoubleColon", "1::", true}, HostCase{"OnlyDoubleColon", "::", true}),
    rowName<HostCase>);

struct ValidationCase
{
    const char *name;
    const char *host;
    const char *port;
    // Relative names are made inside a temporary directory: "dir" exists as a directory, "file" as a file.
    const char *storageDir;
    // Empty means that the row is valid. %DIR% is replaced by the temporary directory's path,
    // which is known only at run time.
    const char *message;
};

class ValidationTest : public testing::TestWithParam<ValidationCase>
{
};

TEST_P(ValidationTest, LogsTheFirstProblem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("dir"));
    // Opening for writing creates the empty file, which gives the rows a path that exists but is
    // no directory.
    QFile file(dir.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const ValidationCase &row = GetParam();
    const QString storage = QString::fromUtf8(row.storageDir);
    // A blank name is passed on unchanged, because joining it to the temporary directory would
    // turn it into a real path and hide the missing value. A name such as "new" gets a full path
    // but is not created.
    const QString storageDir = storage.trimmed().isEmpty() ? storage : dir.filePath(storage);

    // The capture starts after the files are prepared, so it holds only what is logged from the
    // validation on.
    LogCapture log;
    const bool valid = LaunchOptionsValidator::validate(row.host, row.port, storageDir);
    const QString expected = QString::fromUtf8(row.message).replace("%DIR%", dir.path());
    EXPECT_EQ(valid, expected.isEmpty());
    // The whole list is compared, so a refused row must log exactly one critical message and an
    // accepted row none.
    EXPECT_EQ(log.texts(QtCriticalMsg), expected.isEmpty() ? QStringList() : QStringList{expected});
}

// Each row has at most one bad field, so its message points to that field alone. Ports run from 1
// to 65535: the rows with 0 and 65536 lie just outside, the HighestPort row just inside. A storage
// directory that does not exist yet is accepted, but an existing file in its place is refused.
INSTANTIATE_TEST_SUITE_P(
    Fields, ValidationTest,
    testing::Values(
        ValidationCase{"AllGood", "127.0.0.1", "7777", "dir", ""},
        ValidationCase{"NotExistingYetIsAccepted", "127.0.0.1", "7777", "new", ""},
        ValidationCase{"BlanksAroundAreTrimmed", " localhost ", " 7777 ", "dir", ""},
        ValidationCase{"NoHost", "  ", "7777", "dir", "Listen host is not specified."},
        ValidationCase{"BadHost", "1.2.3", "7777", "dir", "Invalid listen host ip address: \"1.2.3\""},
        ValidationCase{"NoPort", "127.0.0.1", "", "dir", "Listen port is not specified."},
        ValidationCase{"PortZero", "127.0.0.1", "0", "dir", "Invalid port: \"0\""},
        ValidationCase{"PortTooLarge", "127.0.0.1", "65536", "dir", "Invalid port: \"65536\""},
        ValidationCase{"PortNegative", "127.0.0.1", "-1", "dir", "Invalid port: \"-1\""},
        ValidationCase{"PortNotANumber", "127.0.0.1", "7a", "dir", "Invalid port: \"7a\""},
        ValidationCase{"HighestPort", "127.0.0.1", "65535", "dir", ""},
        ValidationCase{"NoStorage", "127.0.0.1", "7777", " ", "Storage directory is not specified."},
        ValidationCase{"StorageIsAFile", "127.0.0.1", "7777", "file",
                       "Specified storage directory is not a directory: \"%DIR%/file\""}),
    rowName<ValidationCase>);

// The expected value follows from two questions: text that is not a whole number gives 0, and a
// number that does not fit a port gives back the stored one.
struct PortCase
{
    const char *name;
    const char *text;
    quint16 expected;
};

class PortToStoreTest : public testing::TestWithParam<PortCase>
{
};

// The stored port is 7777 in every row.
TEST_P(PortToStoreTest, KeepsTheStoredPortForNumbersOutOfRange)
{
    EXPECT_EQ(LaunchOptionsValidator::portToStore(GetParam().text, 7777), GetParam().expected);
}

// The rows around the limit guard against a plain cast to 16 bits, which would turn 65537 into 1
// and -1 into 65535; both must give 7777 instead. The last row is too large for a 32-bit int but
// still a number, so it keeps the stored port and is not treated like "7a". Zero is stored as it
// is, although the validation above refuses it for a launch.
INSTANTIATE_TEST_SUITE_P(Texts, PortToStoreTest,
                         testing::Values(PortCase{"Number", "8080", 8080}, PortCase{"Trimmed", " 9000 ", 9000},
                                         PortCase{"Zero", "0", 0}, PortCase{"Highest", "65535", 65535},
                                         PortCase{"MinusOne", "-1", 7777}, PortCase{"JustAbove", "65536", 7777},
                                         PortCase{"WouldWrapToOne", "65537", 7777},
                                         PortCase{"NotANumber", "7a", 0}, PortCase{"Empty", "", 0},
                                         PortCase{"BeyondInt", "99999999999", 7777}),
                         rowName<PortCase>);

} // namespace
