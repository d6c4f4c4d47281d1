/*
 * Keeps a row widget in step with a QAction and turns clicks on it into triggers. The action's
 * changed signal leads to adjust, which refreshes visibility, enabled state and tool tip;
 * rebuildLayout arranges icon and label at construction and when the alignment changes. The row is
 * deleted from the event loop some time after its action dies, so the methods that use m_action
 * first check whether it has become null.
 */
#include "ActionWidget.h"

#include "DpiScaler.h"
#include "MAction.h"
#include "MouseClickWatcher.h"
#include "action_widget_impl/ActionWidgetIcon.h"
#include "action_widget_impl/ActionWidgetLabel.h"

#include <QHBoxLayout>

using namespace action_widget_impl;

ActionWidget::ActionWidget(QAction *action, QWidget *parent)
    : QWidget(parent)
    , m_action(action)
    , m_icon(new ActionWidgetIcon(action, this))
    , m_label(new ActionWidgetLabel(action, this))
{
    auto *watcher = new MouseClickWatcher(this);
    watcher->setHighlightEnabled(true);
    connect(watcher, &MouseClickWatcher::leftButtonClicked, this, &ActionWidget::onClicked);
    setCursor(Qt::PointingHandCursor);
    connect(action, &QObject::destroyed, this, &QObject::deleteLater);
    connect(action, &QAction::changed, this, &ActionWidget::adjust);
    rebuildLayout();
    adjust();
}

void ActionWidget::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    rebuildLayout();
    adjust();
}

void ActionWidget::rebuildLayout()
{
    if (m_action == nullptr)
        return;
    // A widget takes no second layout, so the old one has to go first; icon and label survive
    // because they are children of the row, not of the layout.
    delete layout();
    const DpiScaler scaler(this);
    setMinimumWidth(scaler.scale(96));
    if (m_action->isSeparator()) {
        setFixedHeight(scaler.scale(4));
        return;
    }
    auto *box = new QHBoxLayout(this);
    box->setAlignment(m_alignment);
    box->setContentsMargins(scaler.scaleMargins(QMargins(10, 10, 16, 10)));
    box->setSpacing(scaler.scale(8));
    box->addWidget(m_icon, 0);
    box->addWidget(m_label, 0);
}

void ActionWidget::adjust()
{
    if (m_action == nullptr)
        return;
    const bool separator = m_action->isSeparator();
    setEnabled(m_action->isEnabled() && !separator);
    // A row not yet put into a menu would otherwise come up as a window of its own.
    if (!isWindow() || !m_action->isVisible())
        setVisible(m_action->isVisible());
    // With centred content, an icon without an image would take up room and push the label off
    // centre.
    m_icon->setVisible(!separator && !(m_icon->isImageNull() && (m_alignment & Qt::AlignHCenter)));
    m_label->setVisible(!separator);
    if (m_action->toolTip() != m_action->text())
        setToolTip(m_action->toolTip());
    repaint();
}

void ActionWidget::onClicked()
{
    if (m_action == nullptr || !m_action->isEnabled())
        return;
    if (auto *action = qobject_cast<MAction *>(m_action.data())) {
        bool cancel = false;
        // Listeners get a pointer to the local flag and can veto the trigger, which works only if
        // they run before emit returns.
        emit action->clicked(&cancel);
        if (cancel)
            return;
    }
    emit beforeActionTrigger();
    m_action->activate(QAction::Trigger);
}
