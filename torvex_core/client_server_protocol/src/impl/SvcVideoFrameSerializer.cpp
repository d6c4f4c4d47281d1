/*
 * Flattens a layered video frame into one ArgList: number, key frame flag, layer count, the
 * layers' own items one after another, then the original size. The reader walks the same order
 * with an ArgReader and builds the frame only once every read has succeeded.
 */
#include "impl/SvcVideoFrameSerializer.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol_impl {

QByteArray SvcVideoFrameSerializer::toByteArray(const SvcVideoFrame &frame)
{
    if (frame.isNull())
        return {};
    ArgList args;
    args.addInt32(frame.sequenceNumber());
    args.addBool(frame.isKeyFrame());
    // The count must precede the layers, as nothing else marks where they end and the original
    // size begins.
    args.addInt32(qint32(frame.layers().size()));
    for (const SvcVideoFrame::Layer &layer : frame.layers()) {
        args.addSize(layer.m_size);
        args.addInt32(layer.m_layerId);
        args.addByteArray(layer.m_data);
    }
    args.addSize(frame.originalSize());
    return args.toByteArray();
}

bool SvcVideoFrameSerializer::fromByteArray(const QByteArray &bytes, SvcVideoFrame *frame)
{
    if (bytes.isEmpty()) {
        *frame = SvcVideoFrame();
        return true;
    }
    ArgReader reader(bytes);
    const qint32 sequenceNumber = reader.readInt32();
    const bool isKeyFrame = reader.readBool();
    const qint32 layerCount = reader.readInt32();
    // The count comes from the peer: layers are appended as they are read, never reserved from it.
    QList<SvcVideoFrame::Layer> layers;
    // A zero or negative count reads no layers; a count larger than the bytes hold ends at the
    // first failed read.
    for (qint32 i = 0; i < layerCount && !reader.hasError(); ++i) {
        SvcVideoFrame::Layer layer;
        layer.m_size = reader.readSize();
        layer.m_layerId = reader.readInt32();
        layer.m_data = reader.readByteArray();
        // Keeps a layer out of the list when one of its three reads failed.
        if (!reader.hasError())
            layers.append(layer);
    }
    const QSize originalSize = reader.readSize();
    // One check here covers the reads before the loop as well as the size.
    if (reader.hasError())
        return false;
    *frame = SvcVideoFrame(sequenceNumber, isKeyFrame, layers, originalSize);
    return true;
}

} // namespace client_server_protocol_impl
