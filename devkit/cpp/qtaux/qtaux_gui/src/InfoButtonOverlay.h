#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <optional>

class InfoButton;
class QLabel;

// The bubble of an InfoButton, drawn over its window by the button, until the next mouse press.
class InfoButtonOverlay : public QWidget
{
public:
    explicit InfoButtonOverlay(InfoButton *target);

    // Places the bubble by the target where its whole text fits inside the window's part of the screen: above
    // the target, else below, left or right of it, wrapped narrower where the room is narrow. Only when no side
    // holds it does it shrink, never below one line of text.
    void reposition();

    // The size nearest the width-to-height ratio among the widget's heights for widths; (-1, -1) when the
    // widget cannot tell them.
    static QSize sizeForAspectRatio(double ratio, const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The part of the window, within the screen's available area, that the bubble may cover.
    QRect availableArea() const;
    // The narrowest size, from the bubble's own width up to the room's, whose whole text fits the room.
    std::optional<QSize> sizeFittingRoom(const QSize &room) const;
    int bubbleHeightForWidth(int width) const;
    // The width the longest word of the text needs, margins included.
    int longestWordWidth() const;
    int oneLineHeight() const;

    // A plain widget pointer: the target is compared while its own part is already destroyed.
    QPointer<QWidget> m_target;
    QLabel *m_label = nullptr;
    // The size the text takes at its own ratio, before any room narrows it.
    QSize m_naturalSize;
};
