#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs the openssl command-line tool as the independent peer of the code under test, and makes the tests' and
// benchmarks' certificates with it. The child runs under umask 077 and makes its files in a 0700 temporary
// directory that goes when the call returns, so a key file is never readable by others.
class OpenSslTool
{
public:
    struct Result
    {
        bool finished = false;
        int exitCode = -1;
        QByteArray standardOutput;
        QByteArray standardError;

        bool succeeded() const { return finished && exitCode == 0; }
    };

    // A certificate and its private key in PEM; null when the tool failed.
    struct PemPair
    {
        QByteArray certificatePem;
        QByteArray privateKeyPem;

        bool isNull() const { return certificatePem.isEmpty() || privateKeyPem.isEmpty(); }
        // The key file is made 0600. False unless both files were written whole.
        bool writeFiles(const QString &certificatePath, const QString &keyPath) const;
    };

    enum class KeyType
    {
        Rsa2048,
        EcP256,
    };

    // Written with designated initializers; the "= {}" keep g++ from warning about the members left out.
    struct PairOptions
    {
        KeyType keyType = KeyType::Rsa2048;
        int days = 2;
        // Empty: the key is not encrypted. Else it reaches the tool through its environment, never its arguments.
        QByteArray keyPassword = {};
        // X.509v3 extensions in openssl's "name=value" form, added to those of the tool's configuration.
        QStringList extensions = {};
    };

    // Feeds input to the tool's standard input, closes it and waits (bounded) for the tool to end.
    static Result run(const QStringList &arguments, const QByteArray &input = QByteArray());

    // (No default argument for the options: their member initializers are not usable inside this class.)
    static PemPair selfSignedPair(const QString &commonName);
    static PemPair selfSignedPair(const QString &commonName, const PairOptions &options);
    // A pair whose certificate the issuer's key signs; the issuer's key must not be encrypted. Only the
    // extensions given are set.
    static PemPair caSignedPair(const PemPair &issuer, const QString &commonName, const PairOptions &options);
};
