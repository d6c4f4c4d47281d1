#pragma once

#include <QList>
#include <QtGlobal>

class ArgList;
class ArgReader;

namespace client_server_protocol {

// The critical log line of a failed fromArgs. Made through WRONG_ARGS_LOG, so that the line carries the file,
// line and full signature of the fromArgs that writes it, as qCritical would.
class WrongArgsLog
{
public:
    WrongArgsLog(const char *file, int line, const char *function);

    // "Wrong args:" and the list's debug text; the items at secretItemIndexes (passwords, codes, keys, session
    // ids, option records with secrets) show their type and length alone.
    void log(const ArgList &args, const QList<int> &secretItemIndexes = {}) const;
    // The reader's error text alone, for the classes that log it instead of the list.
    void logReaderError(const ArgReader &reader) const;
    // The text that the sequential reader would give for the item at itemIndex read as typeName.
    void logReadError(qint64 itemIndex, const char *typeName) const;

private:
    const char *m_file;
    int m_line;
    const char *m_function;
};

} // namespace client_server_protocol

// WRONG_ARGS_LOG.log(args, {2}); in a fromArgs.
#define WRONG_ARGS_LOG \
    client_server_protocol::WrongArgsLog(QT_MESSAGELOG_FILE, QT_MESSAGELOG_LINE, QT_MESSAGELOG_FUNC)
