#pragma once

#include <QMetaType>
#include <QString>

namespace email_kit_impl {

// One line of a server reply: "250-SIZE 1000" is a line that is not the last, code 250, keyword SIZE, text 1000.
struct SmtpLine
{
    bool m_isValid = false;
    bool m_isLast = false;
    int m_code = 0;
    QString m_keyword;
    QString m_text;

    QString toString() const;
    bool operator==(const SmtpLine &other) const = default;
};

} // namespace email_kit_impl

Q_DECLARE_METATYPE(email_kit_impl::SmtpLine)
