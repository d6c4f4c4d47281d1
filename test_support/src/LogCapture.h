#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One Qt message as the capture saw it.
struct CapturedLogEntry
{
    QtMsgType type = QtDebugMsg;
    QString category;
    QString text;
    QString function;
    QString file;
    int line = 0;

    QString toString() const;
    // "Debug", "Info", "Warning", "Critical" or "Fatal".
    static QString typeName(QtMsgType type);
};

// Records every Qt message of every thread while it lives, so that a test can assert the exact log lines
// that the code under test is specified to write. Installs its own message handler and restores the
// previous one on destruction; captures do not nest.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QList<CapturedLogEntry> entries() const;
    QStringList texts() const;
    QStringList texts(QtMsgType type) const;
    int count() const;
    int count(QtMsgType type) const;
    bool contains(QtMsgType type, const QString &text) const;
    bool containsSubstring(QtMsgType type, const QString &part) const;
    void clear();

    // Passes messages on to the previous handler as well (off by default, to keep test output quiet).
    void setEcho(bool echo);

private:
    static void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QList<CapturedLogEntry> m_entries;
    QtMessageHandler m_previousHandler = nullptr;
    bool m_echo = false;
};
