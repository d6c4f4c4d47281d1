#pragma once

// The base of the two search filters; held through a QSharedPointer and shared by every copy of the search
// parameters. The type is the tag number of the filter's alternative on the wire.
class LdapSearchFilter
{
public:
    enum Type { EqualityMatch = 3, Present = 7 };

    virtual ~LdapSearchFilter() = default;

    int type() const { return m_type; }

protected:
    explicit LdapSearchFilter(int type) : m_type(type) {}

private:
    const int m_type;
};
