#pragma once

#include <QStringList>

class QThreadPool;

// The one pool of the process for Argon2id work: at most min(4, ideal thread count) threads, so that slow
// verifiers never run on the main thread and never take every core. Created on first use.
class PasswordVerifierThreadPool
{
public:
    static QThreadPool *instance();
    // PasswordVerifier::fromPassword of each password, all computed at once on the pool while the caller
    // waits: for callers that must finish synchronously without running Argon2 on their own thread.
    static QStringList verifiersOf(const QStringList &passwords);
};
