#pragma once

#include "ConfigNode.h"

#include <QString>

#include <memory>

class XmlContent;

// One named group of settings, a plain value object. A section turns itself into a ConfigNode and back;
// storing, loading and announcing changes is the framework's work. The class name (fixed per concrete
// class) orders lists, finds sections and judges duplicates; the section name names the stored group.
class ConfigSection
{
public:
    explicit ConfigSection(const QString &sectionName);
    virtual ~ConfigSection();

    // Every member under its key.
    virtual ConfigNode toNode() const = 0;
    // Every member from the node, with the member's default where the key is absent or unreadable.
    virtual void fromNode(const ConfigNode &node) = 0;
    virtual const QString &configSectionClassName() const = 0;
    virtual std::unique_ptr<ConfigSection> clone() const = 0;
    // Takes over the section name and the values of a section of the same class.
    virtual void copyFrom(const ConfigSection &other) = 0;
    // True when all member values equal those of a section of the same class (the names are not compared).
    virtual bool equals(const ConfigSection &other) const = 0;

    const QString &sectionName() const { return m_sectionName; }

    // One element "subsystem-config" holding the node; neither name is written.
    void writeXml(XmlContent &xml) const;

protected:
    ConfigSection(const ConfigSection &other) = default;
    ConfigSection &operator=(const ConfigSection &other) = default;

private:
    QString m_sectionName;
};
