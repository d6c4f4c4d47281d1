#pragma once

#include "DpiScaler.h"

#include <QGraphicsEffect>
#include <QImage>
#include <QPixmap>

// Gives a widget rounded corners and a hairline outline: renders its visible part off screen, cuts the corners
// with a nine-patch mask and composites the result.
class RoundedBoxGraphicsEffect : public QGraphicsEffect
{
public:
    explicit RoundedBoxGraphicsEffect(QWidget *widget);

    // The part of the widget its ancestors up to the window leave visible, in the widget's coordinates.
    static QRegion visibleRegion(const QWidget *widget);

protected:
    void draw(QPainter *painter) override;

private:
    int radius() const;
    void buildMask();
    void renderWidget(const QRegion &region);

    QWidget *m_widget;
    DpiScaler m_scaler;
    QImage m_image;
    QPixmap m_mask;
};
