#pragma once

#include <QString>

namespace storage_impl {

// The database holds credentials: its folders are made 0700 and the file 0600 before SQLite ever opens it,
// whatever the umask, so that no other account can read it.
class OwnerOnlyFiles
{
public:
    // Creates the missing folders of the path, each 0700 from its creation; existing ones stay as they are.
    static bool makeFolderPath(const QString &absoluteFolderPath);
    // Creates the file 0600, or takes the group and other bits off an existing one.
    static bool prepareFile(const QString &filePathName);
};

} // namespace storage_impl
