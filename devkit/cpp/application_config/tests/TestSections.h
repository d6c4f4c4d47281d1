/*
 * Supplies small concrete sections that the collection and profile tests use as sample data. Each
 * one converts its fields to a ConfigNode and back, and its constructor loads an empty node, so
 * the defaults are written once, as the fallback arguments in fromNode. A key must be spelled the
 * same in toNode and fromNode, or a stored value would silently come back as the default.
 * EmptySection has no fields and skips all of this.
 */
#pragma once

#include "TypedConfigSection.h"

#include <tuple>

// Two sections whose class names sort in the other order than their section names, and a third class
// registered later; the first also keeps a value in a child node.
class AlphaSection : public TypedConfigSection<AlphaSection>
{
public:
    static inline const QString s_configSectionClassName = QStringLiteral("AlphaSection");

    AlphaSection()
        : TypedConfigSection(QStringLiteral("zulu"))
    {
        // Gives the fields their first values, as they have no initializers. A virtual call in a
        // constructor reaches this class's own override, not that of a derived class.
        fromNode(ConfigNode());
    }

    ConfigNode toNode() const override
    {
        ConfigNode node;
        node.setBoolValue("m_flag", m_flag);
        node.setQuint16Value("m_count", m_count);
        // The slash puts the title into a child node "m_window", so the tests also cover nested
        // values.
        node.setStringValue("m_window/m_title", m_title);
        return node;
    }

    void fromNode(const ConfigNode &node) override
    {
        m_flag = node.boolValue("m_flag", false);
        m_count = node.quint16Value("m_count", 0);
        m_title = node.stringValue("m_window/m_title", "untitled");
    }

    // A tuple of references to the fields, not copies, so it must not outlive the section. A new
    // field has to be added here as well as in both conversions.
    auto memberValues() const { return std::tie(m_flag, m_count, m_title); }

    bool m_flag;
    quint16 m_count;
    QString m_title;
};

class BetaSection : public TypedConfigSection<BetaSection>
{
public:
    static inline const QString s_configSectionClassName = QStringLiteral("BetaSection");

    BetaSection()
        : TypedConfigSection(QStringLiteral("alpha"))
    {
        fromNode(ConfigNode());
    }

    ConfigNode toNode() const override
    {
        ConfigNode node;
        node.setStringValue("m_text", m_text);
        return node;
    }

    // The default "beta" is repeated in the XML expected by the collection tests.
    void fromNode(const ConfigNode &node) override { m_text = node.stringValue("m_text", "beta"); }

    auto memberValues() const { return std::tie(m_text); }

    QString m_text;
};

class GammaSection : public TypedConfigSection<GammaSection>
{
public:
    static inline const QString s_configSectionClassName = QStringLiteral("GammaSection");

    GammaSection()
        : TypedConfigSection(QStringLiteral("gamma"))
    {
        fromNode(ConfigNode());
    }

    ConfigNode toNode() const override
    {
        ConfigNode node;
        node.setQuint16Value("m_level", m_level);
        return node;
    }

    // A default other than 0 keeps it distinct from AlphaSection's count default.
    void fromNode(const ConfigNode &node) override { m_level = node.quint16Value("m_level", 3); }

    auto memberValues() const { return std::tie(m_level); }

    quint16 m_level;
};

// A section with no values at all.
class EmptySection : public TypedConfigSection<EmptySection>
{
public:
    static inline const QString s_configSectionClassName = QStringLiteral("EmptySection");

    EmptySection()
        : TypedConfigSection(QStringLiteral("empty"))
    {
    }

    // An empty node has nothing to write, which is what gives the self-closing element in the XML
    // tests.
    ConfigNode toNode() const override { return ConfigNode(); }
    void fromNode(const ConfigNode &) override {}
    auto memberValues() const { return std::tie(); }
};
