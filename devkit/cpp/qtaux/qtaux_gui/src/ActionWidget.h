#pragma once

#include <QPointer>
#include <QWidget>

class QAction;

namespace action_widget_impl {
class ActionWidgetIcon;
class ActionWidgetLabel;
} // namespace action_widget_impl

// One clickable row for an action: icon and label following the action's state; it dies with its action.
class ActionWidget : public QWidget
{
    Q_OBJECT

public:
    ActionWidget(QAction *action, QWidget *parent = nullptr);

    QAction *action() const { return m_action; }
    action_widget_impl::ActionWidgetIcon *icon() const { return m_icon; }
    action_widget_impl::ActionWidgetLabel *label() const { return m_label; }
    void setAlignment(Qt::Alignment alignment);

signals:
    void beforeActionTrigger();

public slots:
    void onClicked();
    void adjust();

private:
    void rebuildLayout();

    QPointer<QAction> m_action;
    action_widget_impl::ActionWidgetIcon *m_icon;
    action_widget_impl::ActionWidgetLabel *m_label;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
