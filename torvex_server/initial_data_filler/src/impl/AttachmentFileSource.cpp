/*
 * Walks the folders once, in the constructor, so files that appear later are not handed out.
 */
#include "impl/AttachmentFileSource.h"

#include "misc/RecursiveFileWalker.h"

namespace initial_data_filler_impl {

AttachmentFileSource::AttachmentFileSource(const QStringList &dirs)
{
    RecursiveFileWalker walker(dirs);
    for (QFileInfo entry = walker.nextFile(); !entry.filePath().isEmpty(); entry = walker.nextFile()) {
        if (entry.isFile())
            m_files.append(entry);
    }
}

QFileInfo AttachmentFileSource::next()
{
    if (m_files.isEmpty())
        return QFileInfo();
    // Wrapping is put off until the next call: with two files the third call finds m_index at 2
    // and starts over.
    if (m_index >= m_files.size())
        m_index = 0;
    return m_files[m_index++];
}

} // namespace initial_data_filler_impl
