/*
 * Turns a Qt message into a log event, and the event into the bytes written for it. fromMessage()
 * takes the source texts from caches kept per thread, unescapes the message and stamps the current
 * time. formattedEntry() then measures the pieces, writes them into one buffer, strips the pre
 * markers and indents continuation lines. The short name and the formatted entry are stored in
 * mutable members without a lock, so even a const call can write to the event.
 */
#include "application_logger/LogEvent.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

#include <QDateTime>
#include <QHash>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>

namespace {

// What follows every line break inside an entry.
constexpr char continuationIndent[] = "    ";

// Joins the last two scopes, so a signature with scopes a, B and c gives "B::c". A single scope is
// returned as it is, and no scopes give an empty string.
QString shortNameOf(const QString &functionName)
{
    const QStringList scopes = StringUtil::functionNameScopes(functionName);
    return scopes.size() >= 2 ? scopes[scopes.size() - 2] + QStringLiteral("::") + scopes.last() : scopes.value(0);
}

// What a message's source texts (category, file, function) become. They are string literals in nearly every
// call, so each thread keeps what it made of those it saw. The pointer alone is not trusted, since a caller may
// pass a reused buffer: the bytes are compared as well.
class SourceTextCache
{
public:
    struct Entry
    {
        QByteArray utf8;
        QString text;
        QString shortFunctionName;
    };

    // A cache of function signatures also holds each one's short name.
    explicit SourceTextCache(bool holdsFunctions)
        : m_holdsFunctions(holdsFunctions)
    {
    }

    const Entry &lookup(const char *utf8)
    {
        // A message logged without source context passes null here and gets empty texts.
        static const Entry none;
        if (!utf8)
            return none;
        auto it = m_entries.find(utf8);
        if (it != m_entries.end() && qstrcmp(it->utf8.constData(), utf8) == 0)
            return *it;
        // Bounds the memory when callers keep passing new pointers: a full cache is emptied whole
        // and fills again from the texts still in use.
        if (m_entries.size() >= maxEntries)
            m_entries.clear();
        // The QByteArray holds its own copy of the bytes, so a buffer refilled by the caller no
        // longer matches on the next lookup, and the insert below then replaces the entry under
        // the same pointer.
        Entry entry{QByteArray(utf8), QString::fromUtf8(utf8), QString()};
        if (m_holdsFunctions)
            entry.shortFunctionName = shortNameOf(entry.text);
        return *m_entries.insert(utf8, std::move(entry));
    }

private:
    static constexpr qsizetype maxEntries = 4096;
    bool m_holdsFunctions;
    QHash<const char *, Entry> m_entries;
};

bool isAscii(QStringView text)
{
    // A code unit of 0x80 or more leaves a bit set that no later OR can clear: 0x41 | 0xE9 is
    // 0xE9, which fails the test below. Empty text counts as ASCII.
    char16_t bits = 0;
    for (const QChar c : text)
        bits |= c.unicode();
    return bits < 0x80;
}

// The bytes of an entry, written piece by piece into a buffer sized once for all of them.
class EntryWriter
{
public:
    // The most that a text of the entry takes in UTF-8: ASCII, nearly every text, takes one byte a character.
    static qsizetype utf8Space(QStringView text, bool ascii) { return ascii ? text.size() : text.size() * 3; }

    // The append methods do no bounds checks, so the capacity has to cover the sum of all pieces
    // that will be written.
    explicit EntryWriter(qsizetype capacity)
        : m_bytes(capacity, Qt::Uninitialized)
        , m_end(m_bytes.data())
    {
    }

    void append(char c) { *m_end++ = c; }
    void append(const char *text, qsizetype size) { m_end = std::copy_n(text, size, m_end); }
    void append(QByteArrayView text) { append(text.data(), text.size()); }

    void appendUtf8(QStringView text, bool ascii)
    {
        // With every code unit below 0x80, the UTF-8 byte equals the code unit and narrowing loses
        // nothing. The flag has to come from isAscii() on the same text.
        if (ascii)
            m_end = std::transform(text.begin(), text.end(), m_end, [](QChar c) { return char(c.unicode()); });
        else
            m_end = QStringEncoder(QStringEncoder::Utf8).appendToBuffer(m_end, text);
    }

    void appendNumber(int number) { m_end = std::to_chars(m_end, m_end + maxNumberSize, number).ptr; }

    QByteArray take()
    {
        // The capacity is an upper bound, so the unused tail is cut off. The buffer is moved out,
        // which leaves the writer spent.
        m_bytes.truncate(m_end - m_bytes.constData());
        return std::move(m_bytes);
    }

    // The longest int is "-2147483648", 11 characters.
    static constexpr qsizetype maxNumberSize = 11;

private:
    QByteArray m_bytes;
    char *m_end;
};

// "hh:mm:ss:zzz"
constexpr qsizetype timeOfDaySize = 12;

// "hh:mm:ss" of the local time changes once a second; converting to local time is the costly part of an
// entry, so each thread keeps the text of the last second it formatted.
void writeTimeOfDay(EntryWriter &out, qint64 timestamp)
{
    struct Cache
    {
        // A second that no real timestamp falls in, so a thread's first call fills the cache.
        qint64 second = std::numeric_limits<qint64>::min();
        std::array<char, 8> text{};
    };
    thread_local Cache cache;
    // Rounds down for times before 1970 as well: -1 gives second -1 and 999 ms, where plain
    // division would give second 0 and -1 ms.
    const qint64 second = timestamp >= 0 ? timestamp / 1000 : (timestamp - 999) / 1000;
    const int millis = int(timestamp - second * 1000);
    if (second != cache.second) {
        const QTime time = QDateTime::fromSecsSinceEpoch(second).time();
        const int fields[] = {time.hour(), time.minute(), time.second()};
        for (int i = 0; i < 3; ++i) {
            // Field i starts at position i * 3: hours fill 0 and 1, minutes 3 and 4, seconds 6 and
            // 7, with colons at 2 and 5.
            cache.text[i * 3] = char('0' + fields[i] / 10);
            cache.text[i * 3 + 1] = char('0' + fields[i] % 10);
            if (i < 2)
                cache.text[i * 3 + 2] = ':';
        }
        cache.second = second;
    }
    out.append(cache.text.data(), 8);
    // Zero-padded to three digits, so 7 ms gives ":007" and the time keeps its fixed 12
    // characters.
    const char millisText[] = {':', char('0' + millis / 100), char('0' + millis / 10 % 10), char('0' + millis % 10)};
    out.append(millisText, 4);
}

QByteArray upperCaseLevelName(LogLevel level)
{
    switch (level.value()) {
    case LogLevel::Fatal:
        return QByteArrayLiteral("FATAL");
    case LogLevel::Critical:
        return QByteArrayLiteral("CRITICAL");
    case LogLevel::Warning:
        return QByteArrayLiteral("WARNING");
    case LogLevel::Info:
        return QByteArrayLiteral("INFO");
    case LogLevel::Debug:
        return QByteArrayLiteral("DEBUG");
    }
    // Reached by a value outside the enum, whose name is its decimal text.
    return level.name().toUpper().toUtf8();
}

bool holds(const QByteArray &bytes, char c)
{
    return std::memchr(bytes.constData(), c, size_t(bytes.size())) != nullptr;
}

// Works on the whole entry, and before indentation, so the markers disappear wherever they stand.
void removePreMarkers(QByteArray &entry)
{
    // Most entries hold no "[" at all; the check spares them the two searches.
    if (!holds(entry, '[') || (!entry.contains("[pre]") && !entry.contains("[/pre]")))
        return;
    entry.replace("[pre]", "");
    entry.replace("[/pre]", "");
}

// A line break is CR LF, a lone CR or a lone LF; each gets the indent after it.
QByteArray indentContinuationLines(const QByteArray &entry)
{
    QByteArray result;
    // Leaves room for four indents of four bytes; an entry with more line breaks makes the buffer
    // grow.
    result.reserve(entry.size() + 16);
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const char c = entry[i];
        result.append(c);
        // The indent waits for the LF, so that "a\r\nb" becomes "a\r\n    b" and the pair is not
        // split.
        if (c == '\r' && i + 1 < entry.size() && entry[i + 1] == '\n')
            continue;
        if (c == '\r' || c == '\n')
            result.append(continuationIndent);
    }
    return result;
}

} // namespace

LogEvent::LogEvent(LogLevel level, const QString &category, const QString &fileName, const QString &functionName,
                   int line, int contextVersion, const QString &message, qint64 timestamp)
    : m_isNull(false)
    , m_level(level)
    , m_category(category)
    , m_fileName(fileName)
    , m_functionName(functionName)
    , m_line(line)
    , m_contextVersion(contextVersion)
    , m_message(message)
    , m_timestamp(timestamp)
{
}

LogEvent LogEvent::fromMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    thread_local SourceTextCache sources(false);
    thread_local SourceTextCache functions(true);
    const SourceTextCache::Entry &function = functions.lookup(context.function);
    LogEvent event(LogLevel::fromMessageType(type), sources.lookup(context.category).text,
                   sources.lookup(context.file).text, function.text, context.line, context.version,
                   unescapeMessage(text), QDateTime::currentMSecsSinceEpoch());
    // The cache has already worked out the short name, which spares shortFunctionName() from
    // splitting the signature for each message. The flag must be set along with it, or the name
    // would be computed again.
    event.m_shortFunctionName = function.shortFunctionName;
    event.m_shortFunctionNameComputed = true;
    return event;
}

QString LogEvent::unescapeMessage(const QString &text)
{
    if (!text.contains(QLatin1Char('\\')))
        return text;
    const QString lineBreak = QStringLiteral("\r\n");
    QString result = text;
    // The pair has to go first. If "\\r" were replaced before it, an escaped CR LF would end up as
    // two line breaks instead of one.
    result.replace(QStringLiteral("\\r\\n"), lineBreak);
    result.replace(QStringLiteral("\\r"), lineBreak);
    result.replace(QStringLiteral("\\n"), lineBreak);
    result.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    result.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return result;
}

QString LogEvent::shortFunctionName() const
{
    // A flag is needed because an empty short name is a valid result and could not be told from
    // one not yet computed.
    if (!m_shortFunctionNameComputed) {
        m_shortFunctionName = shortNameOf(m_functionName);
        m_shortFunctionNameComputed = true;
    }
    return m_shortFunctionName;
}

QByteArray LogEvent::formattedEntry() const
{
    // A finished entry holds at least its time, so empty can only mean not formatted yet.
    if (!m_formattedEntry.isEmpty())
        return m_formattedEntry;
    const QString shortName = shortFunctionName();
    const bool asciiName = isAscii(shortName);
    const bool asciiMessage = isAscii(m_message);
    const QByteArray levelName = upperCaseLevelName(m_level);
    EntryWriter out(timeOfDaySize + 1 + levelName.size() + 1 + EntryWriter::utf8Space(shortName, asciiName) + 1
                    + EntryWriter::maxNumberSize + 3 + EntryWriter::utf8Space(m_message, asciiMessage));
    writeTimeOfDay(out, m_timestamp);
    out.append(' ');
    out.append(levelName);
    out.append(' ');
    out.appendUtf8(shortName, asciiName);
    out.append(':');
    out.appendNumber(m_line);
    out.append(" - ", 3);
    out.appendUtf8(m_message, asciiMessage);
    QByteArray entry = out.take();
    removePreMarkers(entry);
    // Searching bytes is enough, since no byte of a multi-byte UTF-8 character is below 0x80.
    if (holds(entry, '\r') || holds(entry, '\n'))
        entry = indentContinuationLines(entry);
    m_formattedEntry = entry;
    return m_formattedEntry;
}

// The short name and formatted entry are left out: they derive from the compared fields, and
// whether they are filled yet must not make equal events differ.
bool LogEvent::operator==(const LogEvent &other) const
{
    return m_isNull == other.m_isNull && m_level == other.m_level && m_category == other.m_category
           && m_fileName == other.m_fileName && m_functionName == other.m_functionName && m_line == other.m_line
           && m_contextVersion == other.m_contextVersion && m_message == other.m_message
           && m_timestamp == other.m_timestamp;
}

QString LogEvent::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_level.name()"), m_level.name());
    builder.add(QStringLiteral("m_category"), m_category);
    builder.add(QStringLiteral("m_fileName"), m_fileName);
    builder.add(QStringLiteral("m_functionName"), m_functionName);
    builder.addInt(QStringLiteral("m_line"), m_line);
    builder.addInt(QStringLiteral("m_contextVersion"), m_contextVersion);
    builder.add(QStringLiteral("m_message"), m_message);
    builder.addInt64(QStringLiteral("m_timestamp"), m_timestamp);
    return builder.toString();
}
