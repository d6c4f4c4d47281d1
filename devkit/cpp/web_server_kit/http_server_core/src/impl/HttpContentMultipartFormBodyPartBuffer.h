#pragma once

#include "HttpContentAbstractReader.h"
#include "HttpMultipartBoundaries.h"
#include "UnbufferedTemporaryFile.h"

#include <memory>

namespace http_server_core_impl {

class PeekBuffer;
class TemporaryFileWriter;

// One part's bytes up to the delimiter that ends them, written to a temporary file of their own. Bytes are
// looked at in a window peeked from the connection, so a possible delimiter is taken only once it is one.
class HttpContentMultipartFormBodyPartBuffer : public HttpContentAbstractReader
{
public:
    HttpContentMultipartFormBodyPartBuffer(const HttpMultipartBoundaries &boundaries,
                                           const TemporaryFileMaker &makeFile);
    ~HttpContentMultipartFormBodyPartBuffer() override;

    Kind kind() const override { return Kind::Body; }
    ReadResult read(QIODevice *socket) override;
    bool isComplete() const override { return m_complete; }
    // The part ended with the closing delimiter.
    bool isLast() const { return m_last; }
    // The finished file, all bytes written; null when there is none.
    std::unique_ptr<QTemporaryFile> takeFile();

private:
    // What is left to read of a delimiter once its boundary has been seen.
    enum class Tail { None, Start, SecondDash, Padding, LineFeed };

    ReadResult readData(QIODevice *socket);
    ReadResult readTail(QIODevice *socket);

    HttpMultipartBoundaries m_boundaries;
    bool m_complete = false;
    bool m_last = false;
    Tail m_tail = Tail::None;
    std::unique_ptr<PeekBuffer> m_window;
    std::unique_ptr<TemporaryFileWriter> m_writer;
};

} // namespace http_server_core_impl
