#pragma once

#include <QString>

namespace markdown_engine_impl {

// Keeps addresses that cannot run script where a browser follows them. An address is read as a browser reads
// it: ASCII tab, CR and LF removed anywhere, C0 controls and spaces removed at both ends. It is kept when it
// has no scheme (relative, "#x", "/p") or an allowed one, in any case; any other gives an empty address.
class SafeAddress
{
public:
    // http, https and mailto.
    static QString forLink(const QString &url);
    // http and https.
    static QString forImage(const QString &source);

    // The scheme in lower case, empty when the address has none.
    static QString schemeOf(const QString &address);
};

} // namespace markdown_engine_impl
