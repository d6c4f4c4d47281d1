/*
 * Constructs a video frame from its parts and describes it for logs.
 */
#include "values/SvcVideoFrame.h"

#include "prime/DebugStringBuilder.h"

// Clears the null mark whatever the arguments are, so a frame with no layers is still not null.
SvcVideoFrame::SvcVideoFrame(qint32 sequenceNumber, bool isKeyFrame, const QList<Layer> &layers,
                             const QSize &originalSize)
    : m_isNull(false)
    , m_sequenceNumber(sequenceNumber)
    , m_isKeyFrame(isKeyFrame)
    , m_layers(layers)
    , m_originalSize(originalSize)
{
}

QString SvcVideoFrame::toString() const
{
    DebugStringBuilder builder(QStringLiteral("SvcVideoFrame"));
    builder.addInt(QStringLiteral("m_sequenceNumber"), m_sequenceNumber);
    builder.addBool(QStringLiteral("m_isKeyFrame"), m_isKeyFrame);
    // Only the number of layers is shown, which keeps encoded video data out of the text.
    builder.addInt64(QStringLiteral("m_layers.size()"), m_layers.size());
    builder.addSize(QStringLiteral("m_originalSize"), m_originalSize);
    return builder.toString();
}
