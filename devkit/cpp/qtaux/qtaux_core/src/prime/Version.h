#pragma once

#include <QString>

// A four-part version number: major, minor, patch and build, written joined by dots.
class Version
{
public:
    Version() = default;
    Version(int major, int minor, int patch, int build);

    // One to four decimal numbers separated by "."; missing trailing parts are 0. Any other text is
    // logged as a critical entry and gives the null value.
    static Version fromString(const QString &text);

    bool isNull() const { return m_isNull; }
    int major() const { return m_major; }
    int minor() const { return m_minor; }
    int patch() const { return m_patch; }
    int build() const { return m_build; }

    // All four numbers, whether null or not: the null value prints 0.0.0.0.
    QString toString() const;
    // Major, minor and patch.
    QString toShortString() const;

    bool operator==(const Version &other) const = default;

private:
    bool m_isNull = true;
    int m_major = 0;
    int m_minor = 0;
    int m_patch = 0;
    int m_build = 0;
};
