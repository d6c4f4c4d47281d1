#pragma once

#include "HttpResponseAbstractReader.h"

#include <QIODevice>
#include <QPointer>

namespace http_server_core_impl {

class HttpResponsePartitionReader;

// What the head reader and the body readers share: a source, held weakly, copied out in windows by a
// partition reader. Each kind says how far its next window reaches.
class HttpResponseSourceReader : public HttpResponseAbstractReader
{
    Q_OBJECT

public:
    using HttpResponseAbstractReader::HttpResponseAbstractReader;

    void setSource(QIODevice *source) override;
    qint64 writeChunk(QIODevice *device, qint64 maximum) override;
    bool atEnd() const override;

protected:
    QIODevice *source() const { return m_source.data(); }
    bool hasOpenSource() const { return m_source && m_source->isOpen(); }
    // The last position of the window that starts at position.
    virtual qint64 windowLast(qint64 position, qint64 maximum) const = 0;

private:
    QPointer<QIODevice> m_source;
    HttpResponsePartitionReader *m_partitionReader = nullptr;
};

} // namespace http_server_core_impl
