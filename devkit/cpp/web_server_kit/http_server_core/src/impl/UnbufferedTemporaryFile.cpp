/*
 * Overrides whatever open mode the caller passes with unbuffered read-write, and supplies the
 * maker of such files.
 */
#include "UnbufferedTemporaryFile.h"

namespace http_server_core_impl {

bool UnbufferedTemporaryFile::open(OpenMode)
{
    return QTemporaryFile::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

TemporaryFileMaker unbufferedTemporaryFileMaker()
{
    return [] { return std::make_unique<UnbufferedTemporaryFile>(); };
}

} // namespace http_server_core_impl
