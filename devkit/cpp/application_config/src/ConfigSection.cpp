/*
 * Holds the section's name and wraps the node built by the concrete class in one XML element.
 */
#include "ConfigSection.h"

#include "xml/XmlContent.h"

ConfigSection::ConfigSection(const QString &sectionName)
    : m_sectionName(sectionName)
{
}

ConfigSection::~ConfigSection() = default;

void ConfigSection::writeXml(XmlContent &xml) const
{
    xml.openTag(QStringLiteral("subsystem-config"));
    toNode().writeXml(xml);
    xml.closeTag();
}
