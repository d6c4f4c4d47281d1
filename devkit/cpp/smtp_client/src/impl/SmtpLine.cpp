/*
 * Renders a reply line as debug text, with each field listed under its member name so that log
 * output can be matched with the struct.
 */
#include "impl/SmtpLine.h"

#include "prime/DebugStringBuilder.h"

namespace email_kit_impl {

QString SmtpLine::toString() const
{
    DebugStringBuilder builder(QStringLiteral("SmtpLine"));
    builder.addBool(QStringLiteral("m_isValid"), m_isValid);
    builder.addBool(QStringLiteral("m_isLast"), m_isLast);
    builder.addInt(QStringLiteral("m_code"), m_code);
    builder.add(QStringLiteral("m_keyword"), m_keyword);
    builder.add(QStringLiteral("m_text"), m_text);
    return builder.toString();
}

} // namespace email_kit_impl
