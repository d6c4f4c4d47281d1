#pragma once

#include <QTemporaryFile>

#include <functional>
#include <memory>

namespace http_server_core_impl {

// A temporary file in the system's temporary directory, removed from disk when deleted. It is always opened
// for reading and writing without Qt's own buffering: its writer buffers already.
class UnbufferedTemporaryFile : public QTemporaryFile
{
    Q_OBJECT

public:
    using QTemporaryFile::QTemporaryFile;
    using QTemporaryFile::open;

    bool open(OpenMode mode) override;
};

// Makes the file of each uploaded part; tests put a file of their own in.
using TemporaryFileMaker = std::function<std::unique_ptr<QTemporaryFile>()>;

TemporaryFileMaker unbufferedTemporaryFileMaker();

} // namespace http_server_core_impl
