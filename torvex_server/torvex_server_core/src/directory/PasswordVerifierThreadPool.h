#pragma once

class QThreadPool;

// The one pool of the process for Argon2id work: at most min(4, ideal thread count) threads, so that slow
// verifiers never run on the main thread and never take every core. Created on first use.
class PasswordVerifierThreadPool
{
public:
    static QThreadPool *instance();
};
