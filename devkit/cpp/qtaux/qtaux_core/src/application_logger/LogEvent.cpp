#include "application_logger/LogEvent.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

#include <QDateTime>
#include <QHash>

#include <array>
#include <charconv>
#include <iterator>

namespace {

// What follows every line break inside an entry.
constexpr char continuationIndent[] = "    ";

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
        static const Entry none;
        if (!utf8)
            return none;
        auto it = m_entries.find(utf8);
        if (it != m_entries.end() && qstrcmp(it->utf8.constData(), utf8) == 0)
            return *it;
        if (m_entries.size() >= maxEntries)
            m_entries.clear();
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

// "hh:mm:ss" of the local time changes once a second; converting to local time is the costly part of an
// entry, so each thread keeps the text of the last second it formatted.
void appendTimeOfDay(QByteArray &out, qint64 timestamp)
{
    struct Cache
    {
        qint64 second = std::numeric_limits<qint64>::min();
        std::array<char, 8> text{};
    };
    thread_local Cache cache;
    const qint64 second = timestamp >= 0 ? timestamp / 1000 : (timestamp - 999) / 1000;
    const int millis = int(timestamp - second * 1000);
    if (second != cache.second) {
        const QTime time = QDateTime::fromSecsSinceEpoch(second).time();
        const int fields[] = {time.hour(), time.minute(), time.second()};
        for (int i = 0; i < 3; ++i) {
            cache.text[i * 3] = char('0' + fields[i] / 10);
            cache.text[i * 3 + 1] = char('0' + fields[i] % 10);
            if (i < 2)
                cache.text[i * 3 + 2] = ':';
        }
        cache.second = second;
    }
    out.append(cache.text.data(), 8);
    const char millisText[] = {':', char('0' + millis / 100), char('0' + millis / 10 % 10), char('0' + millis % 10)};
    out.append(millisText, 4);
}

const char *upperCaseLevelName(LogLevel level)
{
    switch (level.value()) {
    case LogLevel::Fatal:
        return "FATAL";
    case LogLevel::Critical:
        return "CRITICAL";
    case LogLevel::Warning:
        return "WARNING";
    case LogLevel::Info:
        return "INFO";
    case LogLevel::Debug:
        return "DEBUG";
    }
    return nullptr;
}

// Texts of an entry are nearly always ASCII; those are copied straight into the entry, anything else is
// converted through a temporary.
void appendUtf8(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *target = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) {
            out.truncate(start + i);
            out.append(text.mid(i).toUtf8());
            return;
        }
        target[i] = char(c);
    }
}

void appendNumber(QByteArray &out, int number)
{
    char digits[16];
    const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), number);
    out.append(digits, end.ptr - digits);
}

void removePreMarkers(QByteArray &entry)
{
    // Most entries hold no "[" at all; the check spares them the two searches.
    if (!entry.contains('[') || (!entry.contains("[pre]") && !entry.contains("[/pre]")))
        return;
    entry.replace("[pre]", "");
    entry.replace("[/pre]", "");
}

// A line break is CR LF, a lone CR or a lone LF; each gets the indent after it.
QByteArray indentContinuationLines(const QByteArray &entry)
{
    QByteArray result;
    result.reserve(entry.size() + 16);
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const char c = entry[i];
        result.append(c);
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
    result.replace(QStringLiteral("\\r\\n"), lineBreak);
    result.replace(QStringLiteral("\\r"), lineBreak);
    result.replace(QStringLiteral("\\n"), lineBreak);
    result.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    result.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return result;
}

QString LogEvent::shortFunctionName() const
{
    if (!m_shortFunctionNameComputed) {
        m_shortFunctionName = shortNameOf(m_functionName);
        m_shortFunctionNameComputed = true;
    }
    return m_shortFunctionName;
}

QByteArray LogEvent::formattedEntry() const
{
    if (!m_formattedEntry.isEmpty())
        return m_formattedEntry;
    const QString shortName = shortFunctionName();
    QByteArray entry;
    // Room for the prefix and an ASCII message, so that nothing is reallocated on the common path.
    entry.reserve(40 + shortName.size() + m_message.size());
    appendTimeOfDay(entry, m_timestamp);
    entry.append(' ');
    if (const char *levelName = upperCaseLevelName(m_level))
        entry.append(levelName);
    else
        entry.append(m_level.name().toUpper().toUtf8());
    entry.append(' ');
    appendUtf8(entry, shortName);
    entry.append(':');
    appendNumber(entry, m_line);
    entry.append(" - ", 3);
    appendUtf8(entry, m_message);
    removePreMarkers(entry);
    if (entry.contains('\r') || entry.contains('\n'))
        entry = indentContinuationLines(entry);
    m_formattedEntry = entry;
    return m_formattedEntry;
}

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
