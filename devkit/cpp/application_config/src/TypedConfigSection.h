#pragma once

#include "ConfigSection.h"
#include "ConfigSections.h"

#include <QDebug>

// The mechanics every concrete section shares. Derived declares its class name as
// `static const QString s_configSectionClassName`, and `memberValues()`, a tuple of references to its members,
// which cloning, copying and comparing go through; it writes only toNode and fromNode itself.
template<class Derived>
class TypedConfigSection : public ConfigSection
{
public:
    using ConfigSection::ConfigSection;

    const QString &configSectionClassName() const override { return Derived::s_configSectionClassName; }

    std::unique_ptr<ConfigSection> clone() const override { return std::make_unique<Derived>(self()); }

    void copyFrom(const ConfigSection &other) override
    {
        if (const auto *same = dynamic_cast<const Derived *>(&other))
            self() = *same;
    }

    bool equals(const ConfigSection &other) const override
    {
        const auto *same = dynamic_cast<const Derived *>(&other);
        return same && self().memberValues() == same->memberValues();
    }

    // The list's section of this class; when it has none, a logged message and a section with the defaults.
    static const Derived &getFrom(const ConfigSections &sections)
    {
        if (const ConfigSection *section = sections.findByClassName(Derived::s_configSectionClassName))
            return static_cast<const Derived &>(*section);
        qCritical() << QStringLiteral("ConfigSection not found by configSectionClassName=")
                           + Derived::s_configSectionClassName;
        static const Derived defaults;
        return defaults;
    }

private:
    const Derived &self() const { return static_cast<const Derived &>(*this); }
    Derived &self() { return static_cast<Derived &>(*this); }
};
