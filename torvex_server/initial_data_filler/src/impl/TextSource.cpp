/*
 * Collects the paths of all text files once, then reads them line by line with one file open at a
 * time. nextText() moves on to the next file when the current one ends and wraps around after the
 * last.
 */
#include "impl/TextSource.h"

#include "misc/RecursiveFileWalker.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

namespace initial_data_filler_impl {

namespace {

constexpr int MaxTries = 10;

} // namespace

TextSource::TextSource(const QStringList &dirs)
{
    RecursiveFileWalker walker(dirs);
    for (QFileInfo entry = walker.nextFile(); !entry.filePath().isEmpty(); entry = walker.nextFile()) {
        if (entry.isFile() && entry.absoluteFilePath().toLower().endsWith(QLatin1String(".txt")))
            m_filePaths.append(entry.absoluteFilePath());
    }
    switchToNextTextFile();
}

TextSource::~TextSource()
{
    closeCurrentFile();
}

QString TextSource::nextText()
{
    // A blank line and a file end each use up a try, so empty files cannot keep the caller in this
    // loop forever.
    for (int tries = 0; tries < MaxTries; ++tries) {
        if (!m_stream)
            return QString();
        if (m_stream->atEnd()) {
            switchToNextTextFile();
            continue;
        }
        const QString line = m_stream->readLine().trimmed();
        if (!line.isEmpty())
            return line;
    }
    return QString();
}

void TextSource::switchToNextTextFile()
{
    closeCurrentFile();
    QString path;
    if (!m_filePaths.isEmpty()) {
        // The index starts at -1, so the first call opens file 0; a single file is opened again
        // from its start.
        m_fileIndex = (m_fileIndex + 1) % m_filePaths.size();
        path = m_filePaths[m_fileIndex];
    }
    auto file = std::make_unique<QFile>(path);
    if (path.isEmpty() || !file->open(QIODevice::ReadOnly)) {
        qCritical() << "Cannot open file for reading:" << path;
        return;
    }
    m_file = std::move(file);
    // UTF-8 unless a byte-order mark says otherwise.
    m_stream = std::make_unique<QTextStream>(m_file.get());
    m_stream->setEncoding(QStringConverter::Utf8);
    m_stream->setAutoDetectUnicode(true);
}

void TextSource::closeCurrentFile()
{
    // The stream goes first, since it works on the file through a plain pointer.
    m_stream.reset();
    if (m_file)
        m_file->close();
    m_file.reset();
}

} // namespace initial_data_filler_impl
