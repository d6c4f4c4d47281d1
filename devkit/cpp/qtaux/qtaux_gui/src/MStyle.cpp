/*
 * Lets callers obtain the concrete style through create without knowing its class.
 */
#include "MStyle.h"

#include "mstyle_impl/MStyleImpl.h"

MStyle::MStyle(QStyle *baseStyle)
    : QProxyStyle(baseStyle)
{
}

MStyle::~MStyle() = default;

MStyle *MStyle::create(QStyle *baseStyle)
{
    return new mstyle_impl::MStyleImpl(baseStyle);
}
