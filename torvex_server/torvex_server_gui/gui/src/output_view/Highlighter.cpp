/*
 * Builds one pattern from the names of the log levels and uses it to colour the level word of a
 * text block. The constructor maps upper-cased names to level numbers; highlightBlock looks the
 * matched word up there and takes its colours from the table by that number.
 */
#include "output_view/Highlighter.h"

#include "application_logger/LogLevel.h"

#include <QBrush>
#include <QColor>
#include <QStringList>

namespace {

struct LevelColours
{
    Qt::GlobalColor foreground;
    Qt::GlobalColor background;
};

// Indexed by the level number.
constexpr LevelColours levelColours[] = {
    {Qt::white, Qt::darkRed}, {Qt::white, Qt::red}, {Qt::black, Qt::yellow}, {Qt::white, Qt::blue},
    {Qt::black, Qt::white},
};

} // namespace

Highlighter::Highlighter(QObject *parent)
    : QSyntaxHighlighter(parent)
{
    // The level numbers index levelColours, so a new level needs a row there.
    for (int level = LogLevel::Fatal; level <= LogLevel::Debug; ++level)
        m_levelsByName.insert(LogLevel(static_cast<LogLevel::Value>(level)).name().toUpper(), level);
    const QString names = QStringList(m_levelsByName.keys()).join(QLatin1Char('|')).toUpper();
    // Only digits, colons, dots, bars, spaces and tabs may stand before the name, and a non-word
    // character must follow: a level named Info is found in "12:30 | info: ready" but not in
    // "Information".
    m_levelRegex.setPattern(QStringLiteral("^(?:[0-9:.| \\t]+)?(") + names + QStringLiteral(")\\W"));
    m_levelRegex.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
}

void Highlighter::highlightBlock(const QString &text)
{
    QTextCharFormat levelFormat = format(0);
    QRegularExpressionMatchIterator matches = m_levelRegex.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const int level = m_levelsByName.value(match.captured(1).toUpper(), LogLevel::Debug);
        levelFormat.setForeground(QBrush(levelColours[level].foreground));
        levelFormat.setBackground(QBrush(levelColours[level].background));
        setFormat(match.capturedStart(1), match.capturedLength(1), levelFormat);
    }
}
