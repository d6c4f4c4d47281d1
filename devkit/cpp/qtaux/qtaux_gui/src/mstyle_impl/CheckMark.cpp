#include "CheckMark.h"

// Outside any namespace, as the resource macro requires; a static library's resources are registered by hand.
static void registerStyleResources()
{
    Q_INIT_RESOURCE(mstyle_impl);
}

namespace mstyle_impl {

const SvgIcon &checkMark()
{
    static const SvgIcon icon = [] {
        registerStyleResources();
        return SvgIcon::fromFile(QStringLiteral(":/mstyle_impl/check-mark.svg"));
    }();
    return icon;
}

} // namespace mstyle_impl
