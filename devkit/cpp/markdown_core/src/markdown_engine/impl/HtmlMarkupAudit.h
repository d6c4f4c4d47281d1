#pragma once

#include <QString>

namespace markdown_engine_impl {

// Checks HTML written with escaped text runs: every "<" must open one of the converter's own tags, with
// double-quoted attribute values holding no quote or angle bracket, and every link and image address must be
// empty or one that cannot run script. Used by the tests and the fuzz target to hold the converter to that.
class HtmlMarkupAudit
{
public:
    // Empty when the HTML passes; otherwise what is wrong and where.
    static QString firstViolation(const QString &html);
};

} // namespace markdown_engine_impl
