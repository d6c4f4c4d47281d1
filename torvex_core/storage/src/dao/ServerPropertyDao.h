#pragma once

#include "enums/ServerPropertyType.h"
#include "settings/ServerProperty.h"

// The SERVER_PROPERTY table: one row per property type.
class ServerPropertyDao
{
public:
    virtual ~ServerPropertyDao() {}

    virtual void insertServerProperty(const ServerProperty &serverProperty) = 0;
    // Rewrites the data of the property's type.
    virtual void updateServerProperty(const ServerProperty &serverProperty) = 0;
    // The null ServerProperty when the type has no row; nothing is inserted.
    virtual ServerProperty findServerPropertyByServerPropertyType(const ServerPropertyType &serverPropertyType) = 0;
};
