#include "application/Resources.h"

#include <QDebug>
#include <QPixmap>

// Outside any namespace, as the resource macro requires; a static library's resources are registered by hand.
static void registerLauncherResources()
{
    Q_INIT_RESOURCE(torvex_server_gui);
}

namespace {

const QString iconResource = QStringLiteral(":/torvex_server_gui/torvex_server_gui_icon.svg");
constexpr int iconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

} // namespace

const Resources &Resources::instance()
{
    static const Resources resources;
    return resources;
}

// The icon is drawn for every platform as it is: no hue shift on Linux.
Resources::Resources()
{
    registerLauncherResources();
    m_svgIcon = SvgIcon::fromFile(iconResource);
    if (m_svgIcon.isNull()) {
        qCritical() << "Application svg icon is NULL";
        return;
    }
    for (const int size : iconSizes) {
        const QImage image = m_svgIcon.toImage(QSize(size, size), Qt::IgnoreAspectRatio);
        if (image.isNull()) {
            qCritical() << "Invalid svgIcon";
            return;
        }
        m_icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal, QIcon::Off);
    }
}
