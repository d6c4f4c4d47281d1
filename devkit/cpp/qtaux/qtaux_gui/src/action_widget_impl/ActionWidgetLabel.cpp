/*
 * Mirrors a QAction's text and look in a label, reading them again whenever the action or the
 * palette changes.
 */
#include "ActionWidgetLabel.h"

#include "MAction.h"
#include "MPalette.h"

namespace action_widget_impl {

ActionWidgetLabel::ActionWidgetLabel(QAction *action, QWidget *parent)
    : MLabel(parent)
    , m_action(action)
{
    connect(action, &QAction::changed, this, &ActionWidgetLabel::refresh);
    connect(MPalette::forObject(this), &MPalette::changed, this, &ActionWidgetLabel::refresh);
    refresh();
}

void ActionWidgetLabel::refresh()
{
    // Once the action is destroyed the label keeps its last text and colour.
    if (m_action == nullptr)
        return;
    setText(m_action->text());
    const MPalette *palette = MPalette::forObject(this);
    QColor colour = palette->qPalette().color(QPalette::Text);
    // The cast keeps red to MAction objects; a plain QAction gets the palette's text colour.
    if (qobject_cast<MAction *>(m_action.data()) != nullptr && MAction::redText(m_action))
        colour = palette->isDark() ? QColor(0xFF0000) : QColor(0xD00000);
    setTextColor(colour);
    setElideEnabled(true);
    if (!m_action->isEnabled())
        setContrastLevel(5);
}

} // namespace action_widget_impl
