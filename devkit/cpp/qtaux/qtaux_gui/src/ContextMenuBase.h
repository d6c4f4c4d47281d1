#pragma once

#include <QMenu>
#include <QPoint>

// A native context menu that pops up one event-loop turn after it is asked to, at the position of that moment,
// so that the event asking for it ends before the menu grabs the mouse. It deletes itself when closed.
class ContextMenuBase : public QMenu
{
    Q_OBJECT

public:
    explicit ContextMenuBase(QWidget *parent = nullptr);

    const QPoint &popupPos() const { return m_popupPos; }

public slots:
    void popup();
    void popup(const QPoint &pos);
    void popupByTimer();

private:
    QPoint m_popupPos;
};
