#pragma once

#include "serialization/ItemCodec.h"
#include "values/SvcVideoFrame.h"

#include <QByteArray>

namespace client_server_protocol_impl {

// The byte form of a frame of layered video inside messages.
class SvcVideoFrameSerializer
{
public:
    // Zero bytes for the null frame.
    static QByteArray toByteArray(const SvcVideoFrame &frame);
    // Zero bytes give the null frame. Bytes that do not fit give false and *frame untouched, without a log
    // line: the message that carries the frame reports it.
    static bool fromByteArray(const QByteArray &bytes, SvcVideoFrame *frame);
};

} // namespace client_server_protocol_impl

// A frame as a ByteArray item of its byte form; bytes that do not fit fail the read.
template <>
struct ItemCodec<SvcVideoFrame>
    : SerializedItemCodec<SvcVideoFrame, client_server_protocol_impl::SvcVideoFrameSerializer>
{
};
