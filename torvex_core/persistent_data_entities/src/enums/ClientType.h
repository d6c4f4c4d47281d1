#pragma once

#include "prime/EnumerationValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The kind of device a client session runs on.
class ClientType : public EnumerationValue<ClientType, qint8>
{
public:
    enum Value : qint8 {
        Unknown = 0,
        Windows = 1,
        MacOS = 2,
        LinuxDesktop = 3,
        Android = 4,
        iOS = 5,
        Web = 6,
    };

    using EnumerationValue::EnumerationValue;

    // An unknown number is logged at level Critical and read as Unknown.
    static ClientType fromInt(int intValue);

    QString name() const;

    bool isMobile() const { return m_value == Android || m_value == iOS; }
};
