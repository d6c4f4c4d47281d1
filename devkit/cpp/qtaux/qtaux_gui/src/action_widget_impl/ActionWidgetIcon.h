#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class QAction;

namespace action_widget_impl {

// The icon place of an action row: the action's icon, or a radio figure for a checkable action.
class ActionWidgetIcon : public QWidget
{
public:
    ActionWidgetIcon(QAction *action, QWidget *parent = nullptr);
    ~ActionWidgetIcon() override;

    QImage image() const;
    bool isImageNull() const { return image().isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QAction> m_action;
};

} // namespace action_widget_impl
