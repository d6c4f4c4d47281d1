/*
 * Keeps settings as text in a tree and converts to and from bool and quint16 only at the edges.
 * Reads and writes follow a path by recursion, one "/" per level: a setter creates the children it
 * passes, while a reader stops at the first absent one and falls back to the caller's default. The
 * typed setters end in setStringValue and the getters in storedValue, so both sides share one text
 * form.
 */
#include "ConfigNode.h"

#include "xml/XmlContent.h"

#include <QDebug>

// Defined here because it holds a ConfigNode by value, which is still incomplete inside the class
// that declares it.
struct ConfigNode::NamedChild
{
    QString name;
    ConfigNode node;

    bool operator==(const NamedChild &other) const = default;
};

namespace {

const QLatin1String trueText("TRUE");
const QLatin1String falseText("FALSE");

// Splits a path at its first "/" into the child's name and the rest; false when the path has no "/".
bool splitPath(const QString &path, QString *childName, QString *rest)
{
    // For example, "a/b/c" gives "a" and "b/c", and the rest is split again by the child that
    // receives it.
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    *childName = path.left(slash);
    *rest = path.mid(slash + 1);
    return true;
}

} // namespace

// These are defaulted here and not in the header because copying or destroying the vector needs
// the complete NamedChild.
ConfigNode::ConfigNode() = default;
ConfigNode::ConfigNode(const ConfigNode &other) = default;
ConfigNode &ConfigNode::operator=(const ConfigNode &other) = default;
ConfigNode::~ConfigNode() = default;

QString ConfigNode::stringValue(const QString &path, const QString &defaultValue) const
{
    return storedValue(path).value_or(defaultValue);
}

bool ConfigNode::boolValue(const QString &path, bool defaultValue) const
{
    const std::optional<QString> stored = storedValue(path);
    // An absent value is normal, so it gives the default without a message, unlike unreadable text
    // below.
    if (!stored)
        return defaultValue;
    const QString upper = stored->toUpper();
    if (upper == trueText)
        return true;
    if (upper == falseText)
        return false;
    qCritical() << "Invalid strValue:" << *stored << "; TRUE or FALSE expected.";
    return defaultValue;
}

quint16 ConfigNode::quint16Value(const QString &path, quint16 defaultValue) const
{
    const std::optional<QString> stored = storedValue(path);
    if (!stored)
        return defaultValue;
    bool ok = false;
    const uint value = stored->toUInt(&ok, 10);
    // toUInt accepts 32-bit numbers, so the range needs its own check: "70000" parses well, but
    // the cast below would turn it into 4464.
    if (!ok || value > 65535) {
        qCritical() << "Cannot parse string" << *stored << "as " << "quint16" << " (found by name" << path
                    << "); Default value will be returned:" << defaultValue << ".";
        return defaultValue;
    }
    return quint16(value);
}

void ConfigNode::setStringValue(const QString &path, const QString &value)
{
    QString childName;
    QString rest;
    if (splitPath(path, &childName, &rest))
        childOrCreate(childName).setStringValue(rest, value);
    else
        m_values.insert(path, value);
}

void ConfigNode::setBoolValue(const QString &path, bool value)
{
    setStringValue(path, value ? trueText : falseText);
}

void ConfigNode::setQuint16Value(const QString &path, quint16 value)
{
    setStringValue(path, QString::number(value));
}

QStringList ConfigNode::childNames() const
{
    QStringList names;
    for (const NamedChild &child : m_children)
        names.append(child.name);
    return names;
}

const ConfigNode *ConfigNode::child(const QString &name) const
{
    for (const NamedChild &child : m_children) {
        if (child.name == name)
            return &child.node;
    }
    return nullptr;
}

ConfigNode &ConfigNode::childOrCreate(const QString &name)
{
    for (NamedChild &child : m_children) {
        if (child.name == name)
            return child.node;
    }
    // Growing the vector may move its elements, so references and pointers to this node's children
    // do not survive the creation of another child.
    m_children.push_back(NamedChild{name, ConfigNode()});
    return m_children.back().node;
}

void ConfigNode::writeXml(XmlContent &xml) const
{
    for (const StringToStringSerialMap::Entry &entry : m_values.entries())
        xml.writeTextElement(entry.first, entry.second);
    for (const NamedChild &child : m_children) {
        xml.openTag(child.name);
        child.node.writeXml(xml);
        xml.closeTag();
    }
}

bool ConfigNode::operator==(const ConfigNode &other) const
{
    // Children are compared in order, so nodes that got the same children in a different order are
    // unequal.
    return m_values == other.m_values && m_children == other.m_children;
}

std::optional<QString> ConfigNode::storedValue(const QString &path) const
{
    QString childName;
    QString rest;
    if (!splitPath(path, &childName, &rest)) {
        // Asking contains first keeps a stored empty text apart from an absent key; only the
        // latter leads to the default.
        if (!m_values.contains(path))
            return std::nullopt;
        return m_values.value(path);
    }
    const ConfigNode *node = child(childName);
    return node ? node->storedValue(rest) : std::nullopt;
}
