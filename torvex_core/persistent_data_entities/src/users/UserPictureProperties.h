#pragma once

#include <QByteArray>
#include <QString>

// The properties of a user's picture: none so far; the empty byte form keeps room for later keys.
class UserPictureProperties
{
public:
    static UserPictureProperties fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;

    QString toString() const;

    bool operator==(const UserPictureProperties &other) const = default;
};
