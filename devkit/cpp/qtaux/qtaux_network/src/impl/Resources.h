#pragma once

#include <QByteArray>
#include <QString>

namespace qtaux_network_impl {

// The compiled-in resources of the library: the PEM bundle of CA certificates.
class Resources
{
public:
    static constexpr const char *kCaCertificatesBundlePath = ":/qtaux_network_impl/ca_certificates_bundle.crt";

    // Registers the resource and reads the bundle from bundlePath (empty, with a critical entry, when unreadable).
    explicit Resources(const QString &bundlePath);

    // The process's instance over the compiled-in bundle, created on first use.
    static const Resources &instance();

    const QByteArray &caCertificatesBundle() const { return m_caCertificatesBundle; }

private:
    QByteArray m_caCertificatesBundle;
};

} // namespace qtaux_network_impl
