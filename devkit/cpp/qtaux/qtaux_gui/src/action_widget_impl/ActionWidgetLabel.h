#pragma once

#include "MLabel.h"

#include <QPointer>

class QAction;

namespace action_widget_impl {

// The text of an action row, red for actions marked so, muted while the action is disabled.
class ActionWidgetLabel : public MLabel
{
    Q_OBJECT

public:
    ActionWidgetLabel(QAction *action, QWidget *parent = nullptr);

public slots:
    void refresh();

private:
    QPointer<QAction> m_action;
};

} // namespace action_widget_impl
