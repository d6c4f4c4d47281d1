#pragma once

#include "SvgIcon.h"

#include <QIcon>

// The launcher's application icon, as SVG and rendered at the usual icon sizes.
class Resources
{
public:
    static const Resources &instance();

    const SvgIcon &svgIcon() const { return m_svgIcon; }
    const QIcon &icon() const { return m_icon; }

private:
    Resources();

    SvgIcon m_svgIcon;
    QIcon m_icon;
};
