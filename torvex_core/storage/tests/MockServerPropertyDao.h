#pragma once

#include "dao/ServerPropertyDao.h"

#include <gmock/gmock.h>

class MockServerPropertyDao : public ServerPropertyDao
{
public:
    MOCK_METHOD(void, insertServerProperty, (const ServerProperty &serverProperty), (override));
    MOCK_METHOD(void, updateServerProperty, (const ServerProperty &serverProperty), (override));
    MOCK_METHOD(ServerProperty, findServerPropertyByServerPropertyType,
                (const ServerPropertyType &serverPropertyType), (override));
};
