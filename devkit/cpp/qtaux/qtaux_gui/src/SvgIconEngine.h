#pragma once

#include <QIconEngine>
#include <QPointer>

#include <memory>

class MPalette;
class QSvgRenderer;
class SvgIcon;

// Renders an SvgIcon for QIcon at every requested size; a drawing that is all grey is tinted from the palette
// for the mode, so that one black glyph serves the normal, disabled and selected looks.
class SvgIconEngine : public QIconEngine
{
public:
    SvgIconEngine(const SvgIcon &icon, MPalette *palette);
    ~SvgIconEngine() override;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;
    bool read(QDataStream &in) override;
    bool write(QDataStream &out) const override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;

private:
    // Shared by the clones: the drawing's grey test runs once for all of them.
    struct IconData
    {
        enum GreyKind { Unknown, Coloured, Grey };

        std::unique_ptr<QSvgRenderer> renderer;
        QPointer<MPalette> palette;
        QString key;
        GreyKind greyKind = Unknown;
    };

    explicit SvgIconEngine(std::shared_ptr<IconData> data);

    std::shared_ptr<IconData> m_data;
};
