#pragma once

#include <QString>
#include <QtGlobal>

namespace push_notification_sender_impl {

// The error the push-token service reports beside its tokens: code 0 for none, 1 to 5 and 100 as the service
// sends them, 100 for any other value.
class PushTokenServerError
{
public:
    PushTokenServerError() = default;
    PushTokenServerError(quint8 code, const QString &details);

    static constexpr int kOtherCode = 100;

    // A code outside the known ones is logged by its number and read as kOtherCode.
    static quint8 codeFromInt(qint64 value);

    bool isNone() const { return m_code == 0; }
    quint8 code() const { return m_code; }
    const QString &details() const { return m_details; }

    QString toString() const;

    bool operator==(const PushTokenServerError &other) const = default;

private:
    quint8 m_code = 0;
    QString m_details;
};

} // namespace push_notification_sender_impl
