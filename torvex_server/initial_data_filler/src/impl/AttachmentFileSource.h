#pragma once

#include <QFileInfo>
#include <QList>
#include <QStringList>

namespace initial_data_filler_impl {

// The files under the folders in walk order, handed out round robin; an empty entry when there is none.
class AttachmentFileSource
{
public:
    explicit AttachmentFileSource(const QStringList &dirs);

    QFileInfo next();
    bool isEmpty() const { return m_files.isEmpty(); }

private:
    QList<QFileInfo> m_files;
    qsizetype m_index = 0;
};

} // namespace initial_data_filler_impl
