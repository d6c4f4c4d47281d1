#pragma once

#include "SslCertificate.h"

#include <QObject>
#include <QStringList>

#include <functional>

class Engine;

// Decides which certificate and key the TLS listener serves: the administrator's pair from the TLS options
// when it is enabled and usable, else the self-signed pair kept in the database, created once. Refreshes on
// every change of the TLS options and says so with changed when the pair in use differs.
class SslCertificateManager : public QObject
{
    Q_OBJECT

public:
    // Makes a new self-signed pair, appending error texts on failure.
    using SelfSignedCreator = std::function<SslCertificate(QStringList *errors)>;

    SslCertificateManager(Engine *engine, QObject *parent);
    // Lets tests stand in for the slow RSA 4096 creation, or make it fail.
    SslCertificateManager(Engine *engine, const SelfSignedCreator &selfSignedCreator, QObject *parent);

    const QSslCertificate &certificate() const { return m_sslCertificate.certificate(); }
    const QSslKey &privateKey() const { return m_sslCertificate.privateKey(); }
    const SslCertificate &sslCertificate() const { return m_sslCertificate; }

    void refreshSslCertificate();
    SslCertificate getOrCreateSelfSignedSslCertificate();
    // Ends the process with status 1 when no pair can be made: the server cannot serve without one.
    SslCertificate recreateSelfSignedSslCertificate();

signals:
    void changed();

private:
    void use(const SslCertificate &sslCertificate);

    Engine *m_engine;
    SelfSignedCreator m_selfSignedCreator;
    SslCertificate m_sslCertificate;
};
