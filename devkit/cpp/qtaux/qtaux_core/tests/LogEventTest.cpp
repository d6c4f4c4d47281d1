/*
 * Checks a log event from its creation to its printed line. An event is built from explicit fields
 * or from Qt's message type and context, and formattedEntry() then joins the local time, the
 * upper-case level, the shortened function name, the line and the message. The largest tables
 * cover how a compiler's function signature is shortened, first with fixed texts and then with
 * signatures produced by the compiler in use. Others cover the turning of escape sequences into
 * characters and the indenting of continuation lines, which keeps them apart from the start of an
 * entry.
 */
#include "application_logger/LogEvent.h"
#include "RowName.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Reaches the shortening through a whole event, as shortFunctionName() is a method of LogEvent.
// The arguments are level, category, file, function, line, context version, message and timestamp;
// the ones besides the signature are filler.
QString shortNameOf(const char *signature)
{
    return LogEvent(LogLevel(LogLevel::Info), "default", "f.cpp", QString::fromUtf8(signature), 1, 2, "m", 0)
        .shortFunctionName();
}

struct SignatureCase
{
    const char *name;
    const char *signature;
    const char *shortName;
};

class ShortFunctionNameTest : public testing::TestWithParam<SignatureCase>
{
};

// The result is at most the last two parts of the qualified name, without return type, parameters
// or template arguments: ns::HostPort::toString() const becomes HostPort::toString, and
// Box<T>::get(T) becomes Box::get. A free function therefore keeps its namespace, as in
// ns::helper, but an anonymous one is dropped. A lambda is shown as the function around it,
// however deeply it is nested. Operators need care because their own names can hold <, parentheses
// or a space.
TEST_P(ShortFunctionNameTest, ReadsAsClassAndMethod)
{
    EXPECT_EQ(shortNameOf(GetParam().signature), QString::fromUtf8(GetParam().shortName));
}

// What g++ gives for Q_FUNC_INFO in each kind of function, and two inputs of other compilers.
INSTANTIATE_TEST_SUITE_P(
    GccSignatures, ShortFunctionNameTest,
    testing::Values(
        SignatureCase{"FreeFunction", "void freeFunction(int)", "freeFunction"},
        SignatureCase{"FreeFunctionReturningValue", "int main()", "main"},
        SignatureCase{"FreeFunctionInNamespace", "QString ns::helper(const QString&)", "ns::helper"},
        SignatureCase{"FreeFunctionInAnonymousNamespace", "void {anonymous}::helper()", "helper"},
        SignatureCase{"Method", "void UserSession::expire()", "UserSession::expire"},
        SignatureCase{"ConstMethodInNamespace", "QString ns::HostPort::toString() const", "HostPort::toString"},
        SignatureCase{"RefQualifiedMethodReturningReference", "const std::vector<int>& ns::HostPort::vec() const &",
                      "HostPort::vec"},
        SignatureCase{"StaticMethod", "static int ns::HostPort::make(int, const char*)", "HostPort::make"},
        SignatureCase{"VirtualMethod", "virtual void ns::HostPort::v()", "HostPort::v"},
        SignatureCase{"UnsignedReturnType", "unsigned int Counter::next()", "Counter::next"},
        SignatureCase{"Constructor", "ns::HostPort::HostPort(const QString&, quint16)", "HostPort::HostPort"},
        SignatureCase{"Destructor", "ns::HostPort::~HostPort()", "HostPort::~HostPort"},
        SignatureCase{"TemplateMethod", "T ns::HostPort::conv(T) [with T = double]", "HostPort::conv"},
        SignatureCase{"MethodOfClassTemplate", "std::vector<T> ns::Box<T>::get(T) [with T = int]", "Box::get"},
        SignatureCase{"TemplateArgumentsWithSpaces",
                      "void ns::Pair<A, B>::swap() [with A = int; B = QMap<int, int>]", "Pair::swap"},
        SignatureCase{"Lambda", "ns::HostPort::toString() const::<lambda(int)>", "HostPort::toString"},
        SignatureCase{"NestedLambda", "ns::HostPort::toString() const::<lambda(int)>::<lambda()>",
                      "HostPort::toString"},
        SignatureCase{"LambdaInFreeFunction", "main()::<lambda()>", "main"},
        SignatureCase{"LambdaInTemplate", "void Box<T>::run() [with T = int]::<lambda()>", "Box::run"},
        SignatureCase{"ComparisonOperator", "bool ns::HostPort::operator==(const ns::HostPort&) const",
                      "HostPort::operator=="},
        SignatureCase{"LessOperator", "bool ns::HostPort::operator<(const ns::HostPort&) const",
                      "HostPort::operator<"},
        SignatureCase{"CallOperator", "int ns::HostPort::operator()(int)", "HostPort::operator()"},
        SignatureCase{"ConversionOperator", "ns::HostPort::operator std::string() const",
                      "HostPort::operator std::string"},
        SignatureCase{"FreeStreamOperator", "QDebug operator<<(QDebug, const HostPort&)", "operator<<"},
        SignatureCase{"FreeOperatorInNamespace", "bool ns::operator<<(const HostPort&, int)", "ns::operator<<"},
        SignatureCase{"MsvcSignature",
                      "void __cdecl execution_monitor_impl::ExecutionMonitorImpl::onUnhandledException(const class "
                      "QString &,void *)",
                      "ExecutionMonitorImpl::onUnhandledException"},
        SignatureCase{"ClangLambda", "auto ns::HostPort::toString()::(anonymous class)::operator()(int) const",
                      "HostPort::toString"},
        SignatureCase{"ClangReferenceReturn", "const std::vector<int> &ns::HostPort::vec() const &", "HostPort::vec"},
        SignatureCase{"PlainQualifiedName", "HostPort::toString", "HostPort::toString"},
        SignatureCase{"NoFunction", "", ""}),
    rowName<SignatureCase>);

// Signatures as the compiler building these tests writes them.
struct SignatureSample
{
    // Q_FUNC_INFO describes the function it is written in, so every sample has to use it in its
    // own body; a shared helper would report itself.
    QString method() const { return QString::fromLatin1(Q_FUNC_INFO); }
    static QString staticMethod() { return QString::fromLatin1(Q_FUNC_INFO); }
    template<typename T>
    QString templateMethod(T) { return QString::fromLatin1(Q_FUNC_INFO); }
    // The lambda is called on the spot, so the signature is that of the lambda, while the expected
    // short name is that of this method.
    QString lambda() const { return [] { return QString::fromLatin1(Q_FUNC_INFO); }(); }
    QString operator()(int) const { return QString::fromLatin1(Q_FUNC_INFO); }
};

QString freeSampleFunction()
{
    return QString::fromLatin1(Q_FUNC_INFO);
}

struct LiveCase
{
    const char *name;
    // A call that yields the signature at run time, because its text depends on the compiler.
    std::function<QString()> signature;
    const char *shortName;
};

class LiveShortFunctionNameTest : public testing::TestWithParam<LiveCase>
{
};

TEST_P(LiveShortFunctionNameTest, ReadsAsClassAndMethod)
{
    // Kept in a variable so that a failure can also print the raw signature, which the shortened
    // name alone would not reveal.
    const QString signature = GetParam().signature();
    EXPECT_EQ(shortNameOf(signature.toUtf8().constData()), QString::fromUtf8(GetParam().shortName)) << signature.toStdString();
}

// The samples lie in an anonymous namespace, which must not appear in the short names. The lambdas
// in the rows only forward the calls; the signatures come from inside the samples.
INSTANTIATE_TEST_SUITE_P(
    ThisCompiler, LiveShortFunctionNameTest,
    testing::Values(LiveCase{"Method", [] { return SignatureSample().method(); }, "SignatureSample::method"},
                    LiveCase{"Static", [] { return SignatureSample::staticMethod(); }, "SignatureSample::staticMethod"},
                    LiveCase{"Template", [] { return SignatureSample().templateMethod(1.5); },
                             "SignatureSample::templateMethod"},
                    LiveCase{"Lambda", [] { return SignatureSample().lambda(); }, "SignatureSample::lambda"},
                    LiveCase{"Operator", [] { return SignatureSample()(1); }, "SignatureSample::operator()"},
                    LiveCase{"FreeFunction", [] { return freeSampleFunction(); }, "freeSampleFunction"}),
    rowName<LiveCase>);

struct UnescapeCase
{
    const char *name;
    const char *text;
    // Expected from unescapeMessage alone, before the formatting adds indents or removes markers.
    const char *message;
    const char *entryTail; // the formatted entry after "... - "
};

class LogEventUnescapeTest : public testing::TestWithParam<UnescapeCase>
{
};

// Runs both stages in turn: the text is unescaped, and the result becomes the message of an event
// whose entry is checked.
TEST_P(LogEventUnescapeTest, MessageAndEntry)
{
    const UnescapeCase &row = GetParam();
    const QString message = LogEvent::unescapeMessage(QString::fromUtf8(row.text));
    EXPECT_EQ(message, QString::fromUtf8(row.message));
    const LogEvent event(LogLevel(LogLevel::Info), "default", "", "void A::b()", 7, 2, message, 0);
    const QByteArray entry = event.formattedEntry();
    // The first " - " is the separator, since the time, level, function name and line before it
    // contain none. A later one, as in the ForgedEntryIsIndented row, belongs to the message.
    const qsizetype tail = entry.indexOf(" - ") + 3;
    EXPECT_EQ(entry.mid(tail), QByteArray(row.entryTail));
}

// Written-out \r\n, \n and \r all become a CR LF pair, while real line breaks keep their kind. In
// the entry, four spaces follow each break, even one at the end, so message text cannot begin a
// line the way an entry does. The [pre] markers stay in the message and vanish only from the
// entry, and only in lower case. Entries are compared as bytes, which fixes their encoding as
// UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogEventUnescapeTest,
    testing::Values(
        UnescapeCase{"PlainText", "plain", "plain", "plain"},
        UnescapeCase{"EscapedCrLf", "a\\r\\nb", "a\r\nb", "a\r\n    b"},
        UnescapeCase{"EscapedLf", "a\\nb", "a\r\nb", "a\r\n    b"},
        UnescapeCase{"EscapedCr", "a\\rb", "a\r\nb", "a\r\n    b"},
        UnescapeCase{"EscapedTab", "a\\tb", "a\tb", "a\tb"},
        UnescapeCase{"EscapedQuote", "say \\\"hi\\\"", "say \"hi\"", "say \"hi\""},
        UnescapeCase{"DoubledBackslashBeforeT", "\"C:\\\\temp\"", "\"C:\\\temp\"", "\"C:\\\temp\""},
        UnescapeCase{"DoubledBackslashAlone", "a\\\\b", "a\\\\b", "a\\\\b"},
        UnescapeCase{"UppercaseIsNoEscape", "a\\N", "a\\N", "a\\N"},
        UnescapeCase{"RealLineBreaksAreIndented", "a\nb\rc\r\nd", "a\nb\rc\r\nd", "a\n    b\r    c\r\n    d"},
        UnescapeCase{"ForgedEntryIsIndented", "x\\n12:00:00:000 CRITICAL A::b:1 - forged",
                     "x\r\n12:00:00:000 CRITICAL A::b:1 - forged", "x\r\n    12:00:00:000 CRITICAL A::b:1 - forged"},
        UnescapeCase{"TrailingBreakIsIndented", "end\\n", "end\r\n", "end\r\n    "},
        UnescapeCase{"PreMarkersRemoved", "[pre]word[/pre] and [PRE]", "[pre]word[/pre] and [PRE]", "word and [PRE]"},
        UnescapeCase{"NonAsciiAfterAsciiIsUtf8", "Grüße ✓ 𝄞", "Grüße ✓ 𝄞", "Grüße ✓ 𝄞"},
        UnescapeCase{"NonAsciiFirstIsUtf8", "ä\\nb", "ä\r\nb", "ä\r\n    b"}),
    rowName<UnescapeCase>);

struct LevelCase
{
    const char *name;
    QtMsgType type;
    // Grows from 0 for Fatal to 4 for Debug. Qt numbers its message types differently, so the type
    // cannot simply be cast to a level.
    int level;
    const char *upperName;
};

class LogEventLevelTest : public testing::TestWithParam<LevelCase>
{
};

TEST_P(LogEventLevelTest, LevelAndItsNameInTheEntry)
{
    const QMessageLogContext context("f.cpp", 12, "void A::b()", "default");
    const LogEvent event = LogEvent::fromMessage(GetParam().type, context, "m");
    EXPECT_EQ(event.level().value(), GetParam().level);
    // The first 12 characters are the time, as in 23:01:45:007. They are skipped because
    // fromMessage stamps the event with the current time.
    EXPECT_TRUE(event.formattedEntry().mid(12).startsWith(QByteArray(" ") + GetParam().upperName + " A::b:12 - m"))
        << event.formattedEntry().constData();
}

INSTANTIATE_TEST_SUITE_P(Cases, LogEventLevelTest,
                         testing::Values(LevelCase{"Fatal", QtFatalMsg, 0, "FATAL"},
                                         LevelCase{"Critical", QtCriticalMsg, 1, "CRITICAL"},
                                         LevelCase{"Warning", QtWarningMsg, 2, "WARNING"},
                                         LevelCase{"Info", QtInfoMsg, 3, "INFO"},
                                         LevelCase{"Debug", QtDebugMsg, 4, "DEBUG"}),
                         rowName<LevelCase>);

TEST(LogEventTest, EntryStartsWithLocalTimeOfDayWithMilliseconds)
{
    // Made from local time and then converted to milliseconds, so the expected text does not
    // depend on the time zone of the machine. The empty function name leaves just :0 before the
    // dash.
    const QDateTime local(QDate(2026, 12, 14), QTime(23, 1, 45, 7));
    const LogEvent event(LogLevel(LogLevel::Info), "default", "", "", 0, 2, "Logs write to a log files are:  DISABLED",
                         local.toMSecsSinceEpoch());
    EXPECT_EQ(event.formattedEntry(), "23:01:45:007 INFO :0 - Logs write to a log files are:  DISABLED");
}

TEST(LogEventTest, ConsecutiveEntriesFollowTheClockAcrossSeconds)
{
    const QDateTime local(QDate(2026, 3, 1), QTime(9, 59, 59, 999));
    const qint64 millis = local.toMSecsSinceEpoch();
    // 12 characters cover hours, minutes, seconds and milliseconds with their separators.
    const auto timeOf = [](qint64 timestamp) {
        return LogEvent(LogLevel(LogLevel::Info), "", "", "", 0, 2, "", timestamp).formattedEntry().left(12);
    };
    // One millisecond later the second, minute and hour all roll over, and the third call goes
    // back to the start of the earlier second. A time text wrongly carried over from the preceding
    // entry would show in either step.
    EXPECT_EQ(timeOf(millis), "09:59:59:999");
    EXPECT_EQ(timeOf(millis + 1), "10:00:00:000");
    EXPECT_EQ(timeOf(millis - 999), "09:59:59:000");
}

TEST(LogEventTest, MessageWithoutContextHasEmptyTextsAndLineZero)
{
    // A default context has null pointers for file, function and category. They must turn into
    // empty strings, and the event still counts as not null.
    const QMessageLogContext context;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const LogEvent event = LogEvent::fromMessage(QtWarningMsg, context, "text");
    EXPECT_FALSE(event.isNull());
    EXPECT_TRUE(event.category().isEmpty());
    EXPECT_TRUE(event.fileName().isEmpty());
    EXPECT_TRUE(event.functionName().isEmpty());
    EXPECT_EQ(event.line(), 0);
    // Only a lower bound, since the clock may move on between the two readings.
    EXPECT_GE(event.timestamp(), before);
    EXPECT_TRUE(event.formattedEntry().endsWith(" WARNING :0 - text"));
}

TEST(LogEventTest, ContextIsKept)
{
    const QMessageLogContext context("src/a.cpp", 33, "void A::b()", "crash");
    const LogEvent event = LogEvent::fromMessage(QtCriticalMsg, context, "m");
    EXPECT_EQ(event.category(), "crash");
    EXPECT_EQ(event.fileName(), "src/a.cpp");
    EXPECT_EQ(event.functionName(), "void A::b()");
    EXPECT_EQ(event.line(), 33);
    // Compared with the context's own field and not with a number, because Qt sets that version.
    EXPECT_EQ(event.contextVersion(), context.version);
}

TEST(LogEventTest, CopiesCarryTheFormattedEntryAndCompareEqual)
{
    const LogEvent event(LogLevel(LogLevel::Debug), "default", "a.cpp", "void A::b()", 3, 2, "m", 1000);
    // Formatted before the copy is made, so the comparisons below also show that having been
    // formatted neither alters the copy's entry nor makes the two unequal.
    const QByteArray entry = event.formattedEntry();
    const LogEvent copy = event;
    EXPECT_EQ(copy, event);
    EXPECT_EQ(copy.formattedEntry(), entry);
    EXPECT_FALSE(copy == LogEvent());
}

// The fields follow the order of the constructor's arguments. The level appears here as Warning,
// whereas a formatted entry has it in capitals, and the timestamp stays in plain milliseconds.
TEST(LogEventTest, TextForm)
{
    EXPECT_EQ(LogEvent().toString(), "LogEvent[Null]");
    const LogEvent event(LogLevel(LogLevel::Warning), "default", "a.cpp", "void A::b()", 3, 2, "m", 1000);
    EXPECT_EQ(event.toString(), "LogEvent[m_level.name()=Warning, m_category=default, m_fileName=a.cpp, "
                                "m_functionName=void A::b(), m_line=3, m_contextVersion=2, m_message=m, "
                                "m_timestamp=1000]");
}

} // namespace
