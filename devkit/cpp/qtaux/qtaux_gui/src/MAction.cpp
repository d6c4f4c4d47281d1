/*
 * Keeps an action's QIcon in step with its SVG source and the palette, and lets widgets ask a
 * plain QAction for its SVG icon, red text flag or icon image. The SVG is stored beside the
 * rendered icon, so a palette change can render it again. The static lookups cast to MAction and
 * answer a null icon or false for other actions.
 */
#include "MAction.h"

#include "MPalette.h"

#include <QIcon>

#include <cmath>

MAction::MAction(const SvgIcon &icon, const QString &text, QObject *parent)
    : QAction(text, parent)
{
    setSvgIcon(icon);
    connect(MPalette::forObject(this), &MPalette::changed, this, &MAction::renderIcon);
}

MAction::MAction(const QString &text, QObject *parent)
    : MAction(SvgIcon(), text, parent)
{
}

MAction::MAction(QObject *parent)
    : MAction(SvgIcon(), QString(), parent)
{
}

void MAction::setSvgIcon(const SvgIcon &icon)
{
    if (icon == m_svgIcon)
        return;
    m_svgIcon = icon;
    renderIcon();
}

void MAction::setRedText(bool redText)
{
    if (redText == m_redText)
        return;
    m_redText = redText;
    // QAction knows nothing of this flag, so the change is announced by hand.
    emit changed();
}

void MAction::renderIcon()
{
    setIcon(m_svgIcon.toIcon(MPalette::forObject(this)));
}

const SvgIcon &MAction::svgIcon(const QAction *action)
{
    static const SvgIcon none;
    const auto *kitAction = qobject_cast<const MAction *>(action);
    return kitAction ? kitAction->m_svgIcon : none;
}

bool MAction::redText(const QAction *action)
{
    const auto *kitAction = qobject_cast<const MAction *>(action);
    return kitAction && kitAction->m_redText;
}

QImage MAction::iconImage(const QAction *action, const QSize &logicalSize, double devicePixelRatio)
{
    // Device pixels: 16 x 16 at a ratio of 1.5 asks for 24 x 24.
    const QSize pixels(int(std::round(logicalSize.width() * devicePixelRatio)),
                       int(std::round(logicalSize.height() * devicePixelRatio)));
    QImage image;
    const SvgIcon &svg = svgIcon(action);
    if (svg.isNull()) {
        // QIcon may return a smaller pixmap than asked for, so the result is scaled to the exact
        // pixels.
        const QPixmap pixmap = action->icon().pixmap(pixels, QIcon::Normal, QIcon::Off);
        if (!pixmap.isNull())
            image = pixmap.toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        image = svg.toImage(pixels, Qt::IgnoreAspectRatio);
    }
    if (!image.isNull())
        image.setDevicePixelRatio(devicePixelRatio);
    return image;
}
