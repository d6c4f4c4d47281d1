/*
 * Owns the sections in a vector sorted by class name and looks them up by a linear search.
 * insertSorted does not check for duplicates itself, so the list constructor and merge search for
 * the class name before they call it. Copies clone in the existing order and need no sorting.
 * Comparison relies on that order, as it pairs sections by position.
 */
#include "ConfigSections.h"

#include "xml/XmlContent.h"

#include <QDebug>

#include <algorithm>

ConfigSections::ConfigSections() = default;

ConfigSections::ConfigSections(const QList<ConfigSection *> &sections)
{
    for (ConfigSection *section : sections) {
        // Ownership is taken before the check, so a duplicate is deleted when the loop moves on.
        // The first section of a class wins.
        std::unique_ptr<ConfigSection> owned(section);
        if (findByClassName(owned->configSectionClassName())) {
            qCritical().noquote() << QStringLiteral("Duplicated ConfigSection: \"%1\"")
                                         .arg(owned->configSectionClassName());
            continue;
        }
        insertSorted(std::move(owned));
    }
}

ConfigSections::ConfigSections(const ConfigSections &other)
{
    m_sections.reserve(other.m_sections.size());
    for (const std::unique_ptr<ConfigSection> &section : other.m_sections)
        m_sections.push_back(section->clone());
}

ConfigSections &ConfigSections::operator=(const ConfigSections &other)
{
    // The clones are built in a temporary that is then moved in, so an exception from a clone
    // leaves the current sections untouched.
    if (this != &other)
        *this = ConfigSections(other);
    return *this;
}

ConfigSections::ConfigSections(ConfigSections &&other) noexcept = default;
ConfigSections &ConfigSections::operator=(ConfigSections &&other) noexcept = default;
ConfigSections::~ConfigSections() = default;

const ConfigSection *ConfigSections::findByClassName(const QString &configSectionClassName) const
{
    for (const std::unique_ptr<ConfigSection> &section : m_sections) {
        if (section->configSectionClassName() == configSectionClassName)
            return section.get();
    }
    return nullptr;
}

ConfigSection *ConfigSections::findByClassName(const QString &configSectionClassName)
{
    // as_const selects the const overload; without it this method would call itself without end.
    // The cast is allowed because this object is not const here.
    return const_cast<ConfigSection *>(std::as_const(*this).findByClassName(configSectionClassName));
}

void ConfigSections::updateSection(const ConfigSection &section)
{
    ConfigSection *target = findByClassName(section.configSectionClassName());
    if (!target) {
        qCritical() << "ConfigSection type is not registered: " << section.configSectionClassName()
                    << ". Use ApplicationConfig::register* methods to register this ConfigSection type.";
        return;
    }
    // The section is changed in place, so its position and pointers to it stay valid; the class
    // name, and with it the order, cannot change.
    target->copyFrom(section);
}

ConfigSections ConfigSections::merge(const ConfigSections &first, const ConfigSections &second)
{
    ConfigSections merged(first);
    for (const std::unique_ptr<ConfigSection> &section : second.m_sections) {
        // The first list wins: with a count of 5 there and 99 for the same class in the second,
        // the result keeps 5.
        if (!merged.findByClassName(section->configSectionClassName()))
            merged.insertSorted(section->clone());
    }
    return merged;
}

void ConfigSections::writeXml(XmlContent &xml) const
{
    xml.openTag(QStringLiteral("config-sections"));
    for (const std::unique_ptr<ConfigSection> &section : m_sections)
        section->writeXml(xml);
    xml.closeTag();
}

bool ConfigSections::operator==(const ConfigSections &other) const
{
    // Passing both end iterators makes lists of different length unequal instead of reading past
    // the shorter one.
    return std::equal(m_sections.cbegin(), m_sections.cend(), other.m_sections.cbegin(), other.m_sections.cend(),
                      [](const std::unique_ptr<ConfigSection> &a, const std::unique_ptr<ConfigSection> &b) {
                          return a->equals(*b);
                      });
}

void ConfigSections::insertSorted(std::unique_ptr<ConfigSection> section)
{
    // Finds the first section with a greater class name; inserting before it keeps the vector
    // sorted.
    const auto position = std::upper_bound(
        m_sections.begin(), m_sections.end(), section->configSectionClassName(),
        [](const QString &name, const std::unique_ptr<ConfigSection> &other) {
            return name < other->configSectionClassName();
        });
    m_sections.insert(position, std::move(section));
}
