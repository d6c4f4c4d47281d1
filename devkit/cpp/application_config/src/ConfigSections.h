#pragma once

#include "ConfigSection.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class XmlContent;

// An owning list of sections, at most one per class name, ordered by class name. Copies clone the sections.
class ConfigSections
{
public:
    ConfigSections();
    // Takes ownership; a section whose class name is already present is reported and deleted.
    explicit ConfigSections(const QList<ConfigSection *> &sections);
    ConfigSections(const ConfigSections &other);
    ConfigSections &operator=(const ConfigSections &other);
    ConfigSections(ConfigSections &&other) noexcept;
    ConfigSections &operator=(ConfigSections &&other) noexcept;
    ~ConfigSections();

    qsizetype size() const { return qsizetype(m_sections.size()); }
    const ConfigSection &at(qsizetype index) const { return *m_sections.at(size_t(index)); }
    ConfigSection &at(qsizetype index) { return *m_sections.at(size_t(index)); }

    // The section of that class name, or null.
    const ConfigSection *findByClassName(const QString &configSectionClassName) const;
    ConfigSection *findByClassName(const QString &configSectionClassName);
    // Copies the section's values into the list's section of its class; an unregistered class is logged.
    void updateSection(const ConfigSection &section);

    // Clones of the first list's sections and of the second's whose class the first lacks.
    static ConfigSections merge(const ConfigSections &first, const ConfigSections &second);

    // One element "config-sections" holding each section in list order.
    void writeXml(XmlContent &xml) const;

    bool operator==(const ConfigSections &other) const;

private:
    void insertSorted(std::unique_ptr<ConfigSection> section);

    std::vector<std::unique_ptr<ConfigSection>> m_sections;
};
