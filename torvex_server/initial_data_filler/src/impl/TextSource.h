#pragma once

#include <QStringList>

#include <memory>

class QFile;
class QTextStream;

namespace initial_data_filler_impl {

// An endless supply of message texts: the non-empty trimmed lines of the ".txt" files under the given folders,
// file after file, round robin.
class TextSource
{
public:
    explicit TextSource(const QStringList &dirs);
    ~TextSource();
    TextSource(const TextSource &) = delete;
    TextSource &operator=(const TextSource &) = delete;

    // Empty when no file is open, or after 10 tries (blank lines and file ends) without a text.
    QString nextText();

private:
    void switchToNextTextFile();
    void closeCurrentFile();

    QStringList m_filePaths;
    qsizetype m_fileIndex = -1;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QTextStream> m_stream;
};

} // namespace initial_data_filler_impl
