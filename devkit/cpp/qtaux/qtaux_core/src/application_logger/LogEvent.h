#pragma once

#include "application_logger/LogLevel.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

class QMessageLogContext;

// One message as the application logger saw it. The short function name and the formatted entry are
// computed on first use and travel with copies; fill them before a copy is shared between threads.
class LogEvent
{
public:
    LogEvent() = default;
    LogEvent(LogLevel level, const QString &category, const QString &fileName, const QString &functionName, int line,
             int contextVersion, const QString &message, qint64 timestamp);

    // The event of a Qt message logged now; the text is unescaped.
    static LogEvent fromMessage(QtMsgType type, const QMessageLogContext &context, const QString &text);

    // Turns the escapes of a string printed by the debug stream back into characters: \r\n, \r and \n
    // into CR LF, \t into a tab, \" into a quote. Doubled backslashes are left alone.
    static QString unescapeMessage(const QString &text);

    bool isNull() const { return m_isNull; }
    LogLevel level() const { return m_level; }
    QString category() const { return m_category; }
    QString fileName() const { return m_fileName; }
    QString functionName() const { return m_functionName; }
    int line() const { return m_line; }
    int contextVersion() const { return m_contextVersion; }
    QString message() const { return m_message; }
    qint64 timestamp() const { return m_timestamp; }

    // "Class::method" of the function signature.
    QString shortFunctionName() const;

    // "hh:mm:ss:zzz LEVEL Class::method:line - message" in UTF-8 without line terminator. Line breaks of
    // the message are followed by an indent, so that no line of an entry but its first starts with a time.
    QByteArray formattedEntry() const;

    bool operator==(const LogEvent &other) const;

    QString toString() const;

private:
    bool m_isNull = true;
    LogLevel m_level;
    QString m_category;
    QString m_fileName;
    QString m_functionName;
    qint32 m_line = 0;
    qint32 m_contextVersion = 0;
    QString m_message;
    qint64 m_timestamp = 0;
    mutable QString m_shortFunctionName;
    mutable bool m_shortFunctionNameComputed = false;
    mutable QByteArray m_formattedEntry;
};

Q_DECLARE_METATYPE(LogEvent)
