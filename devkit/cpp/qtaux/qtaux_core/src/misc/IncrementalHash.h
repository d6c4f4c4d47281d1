#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>

#include <memory>

struct evp_md_ctx_st;

// A digest fed in pieces. The common algorithms go through OpenSSL, whose processor-accelerated code
// is several times faster than the toolkit's own; the others through QCryptographicHash.
class IncrementalHash
{
public:
    explicit IncrementalHash(QCryptographicHash::Algorithm algorithm);
    ~IncrementalHash();
    IncrementalHash(const IncrementalHash &) = delete;
    IncrementalHash &operator=(const IncrementalHash &) = delete;

    void addData(QByteArrayView data);
    // The raw digest of everything added; the hash takes no more data afterwards.
    QByteArray result();

private:
    struct ContextDeleter
    {
        void operator()(evp_md_ctx_st *context) const;
    };

    std::unique_ptr<evp_md_ctx_st, ContextDeleter> m_context;
    std::unique_ptr<QCryptographicHash> m_fallback;
};
