/*
 * Gathers the launcher's log entries, messages about the process and the process's output into one
 * bounded text document. All of it passes through the pending text: addPendingText appends and
 * trims it, showPendingText moves it into the document and scrolls down. Log entries and messages
 * are shown at once, while output is held back as long as the pace timer runs. Because both share
 * the pending text, they appear in the order in which they were received.
 */
#include "output_view/ProcessViewer.h"

#include "output_view/Highlighter.h"

#include "application_logger/ApplicationLogger.h"
#include "application_logger/LogEvent.h"

#include <QDateTime>
#include <QMetaEnum>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>

namespace {

template<typename Enum>
QString enumName(Enum value)
{
    // Works only for enums known to Qt's meta-object system; a value without a key gives an empty
    // string.
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value));
}

// Each read is decoded on its own; a leading byte-order mark is skipped.
QString decodeRead(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

// Every run of carriage returns and line feeds becomes one line break; a plain scan, as the output comes at
// the rate the server writes it.
QString withOneBreakPerRun(const QString &text)
{
    QString result;
    result.reserve(text.size());
    const QChar *position = text.constData();
    const QChar *const end = position + text.size();
    const auto isBreak = [](QChar character) { return character == u'\r' || character == u'\n'; };
    while (position != end) {
        // "a\r\n\r\nb" becomes "a\nb", so blank lines disappear. A run at the very start still
        // gives one break.
        const QChar *runStart = position;
        while (position != end && !isBreak(*position))
            ++position;
        result.append(runStart, position - runStart);
        if (position == end)
            break;
        result.append(u'\n');
        while (position != end && isBreak(*position))
            ++position;
    }
    return result;
}

} // namespace

ProcessViewer::ProcessViewer(QWidget *parent)
    : QTextBrowser(parent)
{
    connect(ApplicationLogger::instance(), &ApplicationLogger::logEvent, this, &ProcessViewer::onLogEvent);
    // Otherwise the undo history would keep the lines that are removed to hold the limit.
    document()->setUndoRedoEnabled(false);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    QFont viewFont = font();
#if defined(Q_OS_WIN)
    viewFont.setFamily(QStringLiteral("Consolas"));
#elif defined(Q_OS_MACOS)
    viewFont.setFamily(QStringLiteral("SF Mono"));
#elif defined(Q_OS_LINUX)
    viewFont.setFamily(QStringLiteral("Monospace"));
#endif
    document()->setDefaultFont(viewFont);
    auto *highlighter = new Highlighter(this);
    highlighter->setDocument(document());
    // The timer is started again by hand after output was shown, so it rests when nothing arrives.
    m_paceTimer.setSingleShot(true);
    m_paceTimer.setInterval(OutputPaceMillis);
    connect(&m_paceTimer, &QTimer::timeout, this, &ProcessViewer::onPaceTimeout);
}

ProcessViewer::~ProcessViewer() = default;

void ProcessViewer::setProcess(QProcess *process)
{
    // The viewer does not own the process. The pointer turns null when the process is deleted,
    // which is why the handlers that read from it check it first.
    m_process = process;
    connect(process, &QProcess::errorOccurred, this, &ProcessViewer::onProcessErrorOccurred);
    connect(process, &QProcess::finished, this, &ProcessViewer::onProcessFinished);
    connect(process, &QProcess::readyReadStandardError, this, &ProcessViewer::onReadyReadStandardError);
    connect(process, &QProcess::readyReadStandardOutput, this, &ProcessViewer::onReadyReadStandardOutput);
    connect(process, &QProcess::started, this, &ProcessViewer::onProcessStarted);
    connect(process, &QProcess::stateChanged, this, &ProcessViewer::onProcessStateChanged);
    connect(process, &QObject::destroyed, this, &ProcessViewer::onProcessDestroyed);
}

void ProcessViewer::clear()
{
    // The pending state goes with the document, or the next pace timeout would bring old output
    // back. The timer may keep running; with nothing pending its timeout does nothing.
    m_pendingText.clear();
    m_pendingLineBreaks = 0;
    m_pendingReplacesDocument = false;
    QTextBrowser::clear();
}

void ProcessViewer::onLogEvent(const LogEvent &event)
{
    // The added break makes the next text start on its own line; if the entry already ends in one,
    // the two are merged into one.
    appendText(QString::fromUtf8(event.formattedEntry()) + QLatin1Char('\n'));
}

void ProcessViewer::onProcessStarted()
{
    appendMessage(LogLevel::Info, QStringLiteral("Process started."));
}

void ProcessViewer::onProcessStateChanged(QProcess::ProcessState state)
{
    appendMessage(LogLevel::Debug, QStringLiteral("Process state changed to %1.").arg(enumName(state)));
}

void ProcessViewer::onProcessErrorOccurred(QProcess::ProcessError error)
{
    const QString errorText = m_process ? m_process->errorString() : QString();
    appendMessage(LogLevel::Critical, QStringLiteral("ProcessError: %1 (%2)").arg(errorText, enumName(error)));
}

void ProcessViewer::onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (exitStatus == QProcess::CrashExit)
        appendMessage(LogLevel::Fatal, QStringLiteral("Process crashed. Exit code: %1.").arg(exitCode));
    else
        appendMessage(LogLevel::Debug, QStringLiteral("Process finished. Exit code: %1.").arg(exitCode));
}

void ProcessViewer::onProcessDestroyed()
{
    appendMessage(LogLevel::Debug, QStringLiteral("Process destroyed."));
}

void ProcessViewer::onReadyReadStandardOutput()
{
    if (m_process)
        appendOutput(decodeRead(m_process->readAllStandardOutput()));
}

void ProcessViewer::onReadyReadStandardError()
{
    if (m_process)
        appendOutput(decodeRead(m_process->readAllStandardError()));
}

void ProcessViewer::appendMessage(LogLevel level, const QString &text)
{
    // Calls the handler directly and not the logger, so these messages appear in this view without
    // becoming entries of the launcher's log.
    onLogEvent(LogEvent(level, {}, {}, {}, 0, 0, text, QDateTime::currentMSecsSinceEpoch()));
}

void ProcessViewer::onPaceTimeout()
{
    // Nothing came during the last interval, so the timer stays off and the next output is shown
    // without delay.
    if (m_pendingText.isEmpty())
        return;
    showPendingText();
    m_paceTimer.start();
}

void ProcessViewer::appendText(const QString &text)
{
    const QString lines = withOneBreakPerRun(text);
    if (lines.isEmpty())
        return;
    // Appending behind the waiting output and then showing both keeps the order. A running pace
    // timer is left alone, so its timeout may find nothing to show.
    addPendingText(lines);
    showPendingText();
}

void ProcessViewer::appendOutput(const QString &text)
{
    const QString lines = withOneBreakPerRun(text);
    if (lines.isEmpty())
        return;
    addPendingText(lines);
    if (m_paceTimer.isActive())
        return;
    showPendingText();
    m_paceTimer.start();
}

void ProcessViewer::addPendingText(const QString &text)
{
    m_pendingText += text;
    m_pendingLineBreaks += text.count(u'\n');
    // A document has one block more than it has line breaks, so 999 breaks fill the 1000 blocks.
    // With 1200 breaks pending the surplus is 201: the text up to and including the 201st break
    // goes, and 999 breaks remain.
    const qsizetype surplus = m_pendingLineBreaks - (MaximumBlockCount - 1);
    if (surplus <= 0)
        return;
    // Only what follows the surplus line breaks can be among the last lines, and none of the document's.
    qsizetype cut = -1;
    // Starting from -1 makes the first search begin at index 0; each further one begins just after
    // the break found before.
    for (qsizetype i = 0; i < surplus; ++i)
        cut = m_pendingText.indexOf(u'\n', cut + 1);
    m_pendingText.remove(0, cut + 1);
    m_pendingLineBreaks -= surplus;
    // Stays set until the text is shown or the view is cleared, even if later additions need no
    // trimming.
    m_pendingReplacesDocument = true;
}

void ProcessViewer::showPendingText()
{
    if (m_pendingText.isEmpty())
        return;
    QTextCursor cursor(document());
    if (m_pendingReplacesDocument) {
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
    } else {
        // The lines that the new ones push out go first, so that the highlighter sees only the new lines.
        const qsizetype excessBlocks = document()->blockCount() + m_pendingLineBreaks - MaximumBlockCount;
        // With 1000 blocks and 3 new breaks the excess is 3, so the first three lines go and the
        // insertion brings the count back to 1000. The pending breaks number at most 999 here, so
        // the excess is below the block count and the last block, which the new text continues, is
        // kept.
        if (excessBlocks > 0) {
            cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, int(excessBlocks));
            cursor.removeSelectedText();
        }
    }
    // The text is inserted without a break before it, so output that stopped in the middle of a
    // line is continued on that line.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(m_pendingText);
    m_pendingText.clear();
    m_pendingLineBreaks = 0;
    m_pendingReplacesDocument = false;
    // Follows the newest line after each insertion, also when the reader had scrolled up.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
