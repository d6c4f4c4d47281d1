#pragma once

#include <QString>

// One header line or query item. The default value is the null pair that lookups return when nothing matches.
class HttpNameValuePair
{
public:
    HttpNameValuePair() = default;
    HttpNameValuePair(const QString &name, const QString &value);

    bool isNull() const { return m_isNull; }
    const QString &name() const { return m_name; }
    const QString &value() const { return m_value; }

    bool operator==(const HttpNameValuePair &other) const = default;
    QString toString() const;

private:
    bool m_isNull = true;
    QString m_name;
    QString m_value;
};
