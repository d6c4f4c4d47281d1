/*
 * Paints a QAction's picture at a fixed, scaled size and repaints when the action changes. Nothing
 * is cached: each paint builds the image again from the action's current state, the palette and
 * the pixel ratio.
 */
#include "ActionWidgetIcon.h"

#include "DpiScaler.h"
#include "HslImageAdjuster.h"
#include "MAction.h"
#include "MPalette.h"
#include "mcheck_box_impl/SwitchFigurePainters.h"

#include <QPainter>

namespace action_widget_impl {

ActionWidgetIcon::ActionWidgetIcon(QAction *action, QWidget *parent)
    : QWidget(parent)
    , m_action(action)
{
    setFixedSize(DpiScaler(this).scaleSize(QSize(16, 16)));
    connect(action, &QAction::changed, this, qOverload<>(&QWidget::repaint));
}

ActionWidgetIcon::~ActionWidgetIcon() = default;

QImage ActionWidgetIcon::image() const
{
    // The QPointer becomes null if the action is destroyed before this widget.
    if (m_action == nullptr)
        return QImage();
    MPalette *palette = MPalette::forObject(this);
    if (m_action->isCheckable()) {
        SwitchFigurePaintParams params;
        params.size = size();
        params.devicePixelRatio = devicePixelRatioF();
        params.palette = palette;
        params.enabled = isEnabled();
        params.checked = m_action->isChecked();
        return paintRadioButtonFigure(params);
    }
    QImage image = MAction::iconImage(m_action, size(), devicePixelRatioF());
    if (image.isNull())
        return image;
    // A disabled icon is recoloured whatever its colours; an enabled one only when it is
    // greyscale, so that coloured icons keep their own look.
    if (!isEnabled())
        HslImageAdjuster(0, 0, 0, palette->text(3)).applyTo(&image);
    else if (image.isGrayscale())
        HslImageAdjuster(0, 0, 0, palette->text(0)).applyTo(&image);
    return image;
}

void ActionWidgetIcon::paintEvent(QPaintEvent *)
{
    if (m_action == nullptr)
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image());
}

} // namespace action_widget_impl
