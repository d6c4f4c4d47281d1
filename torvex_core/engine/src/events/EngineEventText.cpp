/*
 * Collects an event's fields, in the order of the calls, in a DebugStringBuilder headed by the
 * type's name; the events' toString() overrides each fill one as a local object.
 */
#include "events/EngineEventText.h"

#include <QStringList>

EngineEventText::EngineEventText(EngineEventType type)
    : m_builder(type.name())
{
}

void EngineEventText::addId(const QString &name, qint64 id)
{
    m_builder.addInt64(name, id);
}

void EngineEventText::addBool(const QString &name, bool value)
{
    m_builder.addBool(name, value);
}

void EngineEventText::addText(const QString &name, const QString &text)
{
    m_builder.add(name, text);
}

void EngineEventText::addIdsWithoutBlanks(const QString &name, const QList<qint64> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (qint64 id : ids)
        texts.append(QString::number(id));
    // Joined here, without a blank after the comma, unlike addIdsWithBlanks(): 1, 2 and 5 give
    // "{1,2,5}", and an empty list gives "{}". Order and duplicates stay as passed.
    m_builder.add(name, QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}'));
}

void EngineEventText::addIdsWithBlanks(const QString &name, const QList<qint64> &ids)
{
    m_builder.addInt64Vector(name, ids);
}

QString EngineEventText::toString() const
{
    return m_builder.toString();
}
