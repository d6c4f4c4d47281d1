#pragma once

#include <QScrollBar>

// A thin translucent scroll bar that floats over its area's content and thickens while hovered.
class MScrollBar : public QScrollBar
{
public:
    MScrollBar(Qt::Orientation orientation, QWidget *parent);

    QRectF handleRect() const;
    void updateStyleSheet();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_hovered = false;
    double m_opacity = 0.2;
};
