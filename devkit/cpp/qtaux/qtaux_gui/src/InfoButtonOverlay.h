#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

class InfoButton;

// The bubble of an InfoButton, drawn over its window above and left of the button, until the next mouse press.
class InfoButtonOverlay : public QWidget
{
public:
    explicit InfoButtonOverlay(InfoButton *target);

    // Places the bubble by the target, kept inside the window by shrinking it.
    void reposition();

    // The size nearest the width-to-height ratio among the widget's heights for widths; (-1, -1) when the
    // widget cannot tell them.
    static QSize sizeForAspectRatio(double ratio, const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // A plain widget pointer: the target is compared while its own part is already destroyed.
    QPointer<QWidget> m_target;
};
