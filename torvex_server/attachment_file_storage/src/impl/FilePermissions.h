#pragma once

#include <QFileDevice>

namespace attachment_file_storage_impl {

// Attachment files are readable by the server's user only.
inline constexpr QFileDevice::Permissions kPrivateDirectoryPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
inline constexpr QFileDevice::Permissions kPrivateFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace attachment_file_storage_impl
