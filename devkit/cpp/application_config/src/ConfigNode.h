#pragma once

#include "misc/StringToStringSerialMap.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class XmlContent;

// A small tree of text values: how a settings section reaches the settings store and the XML writer.
// A path "a/b/c" names value c of child b of child a; it is split at its first "/" only.
class ConfigNode
{
public:
    ConfigNode();
    ConfigNode(const ConfigNode &other);
    ConfigNode &operator=(const ConfigNode &other);
    ~ConfigNode();

    // The value at the path, or defaultValue when the path or one of its children is absent.
    QString stringValue(const QString &path, const QString &defaultValue) const;
    // "TRUE" or "FALSE" in any case; other text is logged and gives the default.
    bool boolValue(const QString &path, bool defaultValue) const;
    // Decimal 0 to 65535; other text is logged and gives the default.
    quint16 quint16Value(const QString &path, quint16 defaultValue) const;

    // Stores the value, creating the children the path names; an existing key keeps its position.
    void setStringValue(const QString &path, const QString &value);
    void setBoolValue(const QString &path, bool value);
    void setQuint16Value(const QString &path, quint16 value);

    const StringToStringSerialMap &values() const { return m_values; }
    QStringList childNames() const;
    // The first child of that name, or null.
    const ConfigNode *child(const QString &name) const;
    ConfigNode &childOrCreate(const QString &name);

    // Each value as a text element named by its key, then each child as an element of its name.
    void writeXml(XmlContent &xml) const;

    bool operator==(const ConfigNode &other) const;

private:
    struct NamedChild;

    std::optional<QString> storedValue(const QString &path) const;

    StringToStringSerialMap m_values;
    std::vector<NamedChild> m_children;
};
