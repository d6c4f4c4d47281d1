#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QtGlobal>

// One frame of scalable video: the sender's layers, each decodable on top of those before it, which the
// server relays to the receivers as they came.
class SvcVideoFrame
{
public:
    struct Layer
    {
        QSize m_size;
        // The sender's own number for the layer; the server passes it on unread.
        qint32 m_layerId = 0;
        QByteArray m_data;

        bool operator==(const Layer &other) const = default;
    };

    SvcVideoFrame() = default;
    SvcVideoFrame(qint32 sequenceNumber, bool isKeyFrame, const QList<Layer> &layers, const QSize &originalSize);

    bool isNull() const { return m_isNull; }
    qint32 sequenceNumber() const { return m_sequenceNumber; }
    bool isKeyFrame() const { return m_isKeyFrame; }
    const QList<Layer> &layers() const { return m_layers; }
    // Invalid (-1 x -1) in the null frame.
    const QSize &originalSize() const { return m_originalSize; }

    bool operator==(const SvcVideoFrame &other) const = default;
    // Shows the fields even of the null frame.
    QString toString() const;

private:
    bool m_isNull = true;
    qint32 m_sequenceNumber = 0;
    bool m_isKeyFrame = false;
    QList<Layer> m_layers;
    QSize m_originalSize;
};
