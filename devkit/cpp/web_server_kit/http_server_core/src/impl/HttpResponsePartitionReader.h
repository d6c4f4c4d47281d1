#pragma once

#include "HttpResponseAbstractReader.h"

#include <QByteArray>
#include <QIODevice>
#include <QPointer>

namespace http_server_core_impl {

// Copies an inclusive byte range of its source into a device, holding no more than the range in memory. Bytes
// the device does not take are read again on the next step: the source is moved back to them.
class HttpResponsePartitionReader : public HttpResponseAbstractReader
{
    Q_OBJECT

public:
    using HttpResponseAbstractReader::HttpResponseAbstractReader;

    // Takes the source's size at this moment.
    void setSource(QIODevice *source) override;
    qint64 writeChunk(QIODevice *device, qint64 maximum) override;
    bool atEnd() const override;

    // A last position below 0 or beyond the source means its end. A failure drops the source.
    bool setRange(qint64 first, qint64 last = -1);

private:
    bool hasOpenSource() const { return m_source && m_source->isOpen(); }

    QPointer<QIODevice> m_source;
    qint64 m_size = 0;
    qint64 m_first = -1;
    qint64 m_last = -1;
    QByteArray m_scratch;
};

} // namespace http_server_core_impl
