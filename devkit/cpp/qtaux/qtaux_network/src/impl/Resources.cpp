#include "impl/Resources.h"

#include "misc/FileUtil.h"

#include <QtDebug>

// Q_INIT_RESOURCE declares the generated registration function where it is used, so it must stay outside
// any namespace.
static void registerCompiledInResources()
{
    Q_INIT_RESOURCE(qtaux_network_ca_bundle);
}

namespace qtaux_network_impl {

Resources::Resources(const QString &bundlePath)
{
    registerCompiledInResources();
    if (!FileUtil::readAll(bundlePath, &m_caCertificatesBundle))
        qCritical() << "Cannot read file:" << bundlePath << ", SSL connections may not work properly.";
}

const Resources &Resources::instance()
{
    static const Resources resources(QString::fromLatin1(kCaCertificatesBundlePath));
    return resources;
}

} // namespace qtaux_network_impl
