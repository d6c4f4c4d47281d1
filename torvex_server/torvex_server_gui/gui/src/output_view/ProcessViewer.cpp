#include "output_view/ProcessViewer.h"

#include "output_view/Highlighter.h"

#include "application_logger/ApplicationLogger.h"
#include "application_logger/LogEvent.h"

#include <QDateTime>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>

namespace {

template<typename Enum>
QString enumName(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value));
}

// Each read is decoded on its own; a leading byte-order mark is skipped.
QString decodeRead(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

} // namespace

ProcessViewer::ProcessViewer(QWidget *parent)
    : QTextBrowser(parent)
{
    connect(ApplicationLogger::instance(), &ApplicationLogger::logEvent, this, &ProcessViewer::onLogEvent);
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
}

ProcessViewer::~ProcessViewer() = default;

void ProcessViewer::setProcess(QProcess *process)
{
    m_process = process;
    connect(process, &QProcess::errorOccurred, this, &ProcessViewer::onProcessErrorOccurred);
    connect(process, &QProcess::finished, this, &ProcessViewer::onProcessFinished);
    connect(process, &QProcess::readyReadStandardError, this, &ProcessViewer::onReadyReadStandardError);
    connect(process, &QProcess::readyReadStandardOutput, this, &ProcessViewer::onReadyReadStandardOutput);
    connect(process, &QProcess::started, this, &ProcessViewer::onProcessStarted);
    connect(process, &QProcess::stateChanged, this, &ProcessViewer::onProcessStateChanged);
    connect(process, &QObject::destroyed, this, &ProcessViewer::onProcessDestroyed);
}

void ProcessViewer::onLogEvent(const LogEvent &event)
{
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
        appendText(decodeRead(m_process->readAllStandardOutput()));
}

void ProcessViewer::onReadyReadStandardError()
{
    if (m_process)
        appendText(decodeRead(m_process->readAllStandardError()));
}

void ProcessViewer::appendMessage(LogLevel level, const QString &text)
{
    onLogEvent(LogEvent(level, {}, {}, {}, 0, 0, text, QDateTime::currentMSecsSinceEpoch()));
}

void ProcessViewer::appendText(const QString &text)
{
    static const QRegularExpression lineBreaks(QStringLiteral("(\r|\n)+"));
    QString normalized = text;
    normalized.replace(lineBreaks, QStringLiteral("\n"));
    if (normalized.isEmpty())
        return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(normalized);
    const int excessBlocks = document()->blockCount() - MaximumBlockCount;
    if (excessBlocks > 0) {
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, excessBlocks);
        cursor.removeSelectedText();
    }
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
