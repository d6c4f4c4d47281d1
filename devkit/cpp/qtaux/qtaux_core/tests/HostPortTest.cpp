/*
 * Checks a value that holds a host and a port, made either by parsing text or by a constructor
 * that stores its arguments as they are. Text that does not split into a host and a port from 0 to
 * 65535 parses to a null value, and a value that is not null can still be invalid, as with port 0.
 * Printing is tested as the inverse of parsing, while the kind of host is worked out from the
 * stored host. Tables run through parameterized tests cover the text forms, and single tests cover
 * the default value and input that does not fit a table.
 */
#include "prime/HostPort.h"

#include "RowName.h"

#include <gtest/gtest.h>

namespace {

using HostKind = HostPort::HostKind;

struct ParseCase
{
    const char *name;
    const char *text;
    // True when the text does not parse. The host is then empty and the port 0.
    bool isNull;
    const char *host;
    int port;
    // Asks for more than not being null: host:0 parses, but its port cannot be used, so it is not
    // valid.
    bool isValid;
};

class HostPortParseTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(HostPortParseTest, SplitsAtTheLastColonAndTrimsBothSides)
{
    const ParseCase &c = GetParam();
    const HostPort hostPort = HostPort::fromString(QString::fromUtf8(c.text));
    EXPECT_EQ(hostPort.isNull(), c.isNull);
    EXPECT_EQ(hostPort.host().toStdString(), c.host);
    EXPECT_EQ(hostPort.port(), c.port);
    EXPECT_EQ(hostPort.isValid(), c.isValid);
}

// Only the last colon splits, so ::1:8443 gives ::1 and 8443 even without brackets. In [::1] that
// colon lies inside the address and leaves 1] as the port, which is no number, so the result is
// null. Brackets, inner colons and letter case stay in the host as written.
INSTANTIATE_TEST_SUITE_P(Cases, HostPortParseTest,
    testing::Values(
        ParseCase{"NameAndPort", "localhost:8443", false, "localhost", 8443, true},
        ParseCase{"Ipv4AndPort", "127.0.0.1:8443", false, "127.0.0.1", 8443, true},
        ParseCase{"BlanksAroundHostAndPort", " host : 80 ", false, "host", 80, true},
        ParseCase{"BareIpv6TakesAllButTheLastColon", "::1:8443", false, "::1", 8443, true},
        ParseCase{"BracketedIpv6KeepsBrackets", "[::1]:8443", false, "[::1]", 8443, true},
        ParseCase{"ColonInsideHostIsKept", "a:b:443", false, "a:b", 443, true},
        ParseCase{"HostCaseIsKept", "LocalHost:1", false, "LocalHost", 1, true},
        ParseCase{"HighestPort", "host:65535", false, "host", 65535, true},
        ParseCase{"PortZeroParsesButIsNotValid", "host:0", false, "host", 0, false},
        ParseCase{"NoColon", "localhost", true, "", 0, false},
        ParseCase{"EmptyText", "", true, "", 0, false},
        ParseCase{"EmptyHost", ":8443", true, "", 0, false},
        ParseCase{"BlankHost", "   :8443", true, "", 0, false},
        ParseCase{"EmptyPort", "host:", true, "", 0, false},
        ParseCase{"PortNotANumber", "host:http", true, "", 0, false},
        ParseCase{"NegativePort", "host:-1", true, "", 0, false},
        ParseCase{"PortTooLarge", "host:65536", true, "", 0, false},
        ParseCase{"BracketedIpv6WithoutPort", "[::1]", true, "", 0, false}),
    rowName<ParseCase>);

// A failed parse compares equal to the default value. The printed form :0 has an empty host, so it
// does not parse to a usable address.
TEST(HostPortTest, DefaultIsNullWithEmptyHostAndPortZero)
{
    const HostPort hostPort;
    EXPECT_TRUE(hostPort.isNull());
    EXPECT_FALSE(hostPort.isValid());
    EXPECT_TRUE(hostPort.host().isEmpty());
    EXPECT_EQ(hostPort.port(), 0);
    EXPECT_EQ(hostPort.toHostPortString().toStdString(), ":0");
    EXPECT_EQ(hostPort, HostPort::fromString("nonsense"));
}

// Unlike fromString, the constructor neither trims nor rejects: the blanks stay, and port 0 gives
// a value that is invalid but not null. A host of blanks alone is invalid even with a usable port.
TEST(HostPortTest, ConstructorKeepsWhatItIsGiven)
{
    const HostPort hostPort(" host ", 0);
    EXPECT_FALSE(hostPort.isNull());
    EXPECT_EQ(hostPort.host().toStdString(), " host ");
    EXPECT_FALSE(hostPort.isValid());
    EXPECT_FALSE(HostPort("  ", 80).isValid());
}

struct PrintCase
{
    const char *name;
    const char *text;
    const char *hostPortString;
};

class HostPortPrintTest : public testing::TestWithParam<PrintCase>
{
};

// The printed form parses back to the same value, so a listen address survives a round through text.
TEST_P(HostPortPrintTest, PrintsTrimmedHostAndPortThatParseBack)
{
    const HostPort parsed = HostPort::fromString(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(parsed.toHostPortString().toStdString(), GetParam().hostPortString);
    EXPECT_EQ(HostPort::fromString(parsed.toHostPortString()), parsed);
}

// Parsing has already dropped the blanks and leading zeros, so host:0080 prints as host:80. That
// is why the round trip is compared with the parsed value and not with the input text.
INSTANTIATE_TEST_SUITE_P(Cases, HostPortPrintTest,
    testing::Values(PrintCase{"Blanks", "  host  :  80  ", "host:80"},
                    PrintCase{"LeadingZerosOfPort", "host:0080", "host:80"},
                    PrintCase{"BareIpv6", "::1:8443", "::1:8443"},
                    PrintCase{"BracketedIpv6", "[::1]:8443", "[::1]:8443"}),
    rowName<PrintCase>);

struct HostKindCase
{
    const char *name;
    const char *host;
    HostKind kind;
    // Brackets come off only around an IPv6 literal. For an Invalid host the text comes back
    // unchanged, as with [localhost] or [::1 without its closing bracket.
    const char *hostWithoutBrackets;
};

class HostPortHostKindTest : public testing::TestWithParam<HostKindCase>
{
};

TEST_P(HostPortHostKindTest, TellsNamesFromAddressLiterals)
{
    // Uses the constructor because fromString would trim the blanks that some rows are about.
    const HostPort hostPort(QString::fromUtf8(GetParam().host), 443);
    EXPECT_EQ(hostPort.hostKind(), GetParam().kind);
    EXPECT_EQ(hostPort.hostWithoutBrackets().toStdString(), GetParam().hostWithoutBrackets);
}

// The literal with \xbc is split in two because a hex escape takes in every hex digit that
// follows, and the c of the next letters is one. Brackets are accepted around an IPv6 literal but
// make a name or an IPv4 address Invalid. A zone after % belongs to the literal and must not be
// empty.
INSTANTIATE_TEST_SUITE_P(Cases, HostPortHostKindTest,
    testing::Values(
        HostKindCase{"Localhost", "localhost", HostKind::Name, "localhost"},
        HostKindCase{"DottedName", "chat.example.com", HostKind::Name, "chat.example.com"},
        HostKindCase{"InternationalName", "b\xc3\xbc" "cher.example", HostKind::Name, "b\xc3\xbc" "cher.example"},
        HostKindCase{"Ipv4Loopback", "127.0.0.1", HostKind::Ipv4Literal, "127.0.0.1"},
        HostKindCase{"Ipv4Any", "0.0.0.0", HostKind::Ipv4Literal, "0.0.0.0"},
        // Not a dotted quad, so it is not an IPv4 literal; it could still be a (numeric-looking) name.
        HostKindCase{"Ipv4OctetTooLarge", "127.0.0.256", HostKind::Name, "127.0.0.256"},
        HostKindCase{"BareIpv6Loopback", "::1", HostKind::Ipv6Literal, "::1"},
        HostKindCase{"BracketedIpv6Loopback", "[::1]", HostKind::Ipv6Literal, "::1"},
        HostKindCase{"BracketedIpv6Any", "[::]", HostKind::Ipv6Literal, "::"},
        HostKindCase{"Ipv6WithZone", "fe80::1%eth0", HostKind::Ipv6Literal, "fe80::1%eth0"},
        HostKindCase{"BracketedIpv6WithZone", "[fe80::1%eth0]", HostKind::Ipv6Literal, "fe80::1%eth0"},
        HostKindCase{"Ipv4MappedIpv6", "[::ffff:127.0.0.1]", HostKind::Ipv6Literal, "::ffff:127.0.0.1"},
        HostKindCase{"BracketedName", "[localhost]", HostKind::Invalid, "[localhost]"},
        HostKindCase{"BracketedIpv4", "[127.0.0.1]", HostKind::Invalid, "[127.0.0.1]"},
        HostKindCase{"DoubleBrackets", "[[::1]]", HostKind::Invalid, "[[::1]]"},
        HostKindCase{"OpenBracketOnly", "[::1", HostKind::Invalid, "[::1"},
        HostKindCase{"ColonsButNoIpv6", "a:b", HostKind::Invalid, "a:b"},
        HostKindCase{"EmptyZone", "fe80::1%", HostKind::Invalid, "fe80::1%"},
        HostKindCase{"InnerBlank", "local host", HostKind::Invalid, "local host"},
        HostKindCase{"SurroundingBlanks", " localhost ", HostKind::Invalid, " localhost "},
        HostKindCase{"Empty", "", HostKind::Invalid, ""}),
    rowName<HostKindCase>);

struct DebugTextCase
{
    const char *name;
    // A value and not a text to parse, because an empty host with port 0 can be made only by the
    // constructor.
    HostPort hostPort;
    const char *text;
};

class HostPortDebugTextTest : public testing::TestWithParam<DebugTextCase>
{
};

TEST_P(HostPortDebugTextTest, PrintsFieldsOrNull)
{
    EXPECT_EQ(GetParam().hostPort.toString().toStdString(), GetParam().text);
}

// Null is a state of its own: HostPort("", 0) has the same host and port as the default value but
// prints its fields.
INSTANTIATE_TEST_SUITE_P(Cases, HostPortDebugTextTest,
    testing::Values(DebugTextCase{"Null", HostPort(), "HostPort[Null]"},
                    DebugTextCase{"Ipv4", HostPort("127.0.0.1", 8443), "HostPort[m_host=127.0.0.1, m_port=8443]"},
                    DebugTextCase{"BracketedIpv6", HostPort::fromString("[::1]:443"), "HostPort[m_host=[::1], m_port=443]"},
                    DebugTextCase{"EmptyHostPortZero", HostPort("", 0), "HostPort[m_host=, m_port=0]"},
                    DebugTextCase{"HighestPort", HostPort("h", 65535), "HostPort[m_host=h, m_port=65535]"}),
    rowName<DebugTextCase>);

// Code that reads the host as a C string would stop at the NUL and see a proper IPv4 address. The
// table above holds char pointers, which end at the first NUL, so this input has to be built from
// QString parts.
TEST(HostPortTest, NulInsideAnAddressIsNoLiteral)
{
    const HostPort hostPort(QStringLiteral("127.0.0.1") + QChar(0) + QStringLiteral("x"), 443);
    EXPECT_EQ(hostPort.hostKind(), HostKind::Invalid);
}

// The kind can be asked of a null value too; its empty host gives the same answer as the Empty
// row.
TEST(HostPortTest, NullValueHasNoHostKind)
{
    EXPECT_EQ(HostPort().hostKind(), HostKind::Invalid);
}

} // namespace
