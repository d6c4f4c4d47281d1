#pragma once

#include "InitialAccountsSettings.h"
#include "TemporaryEngine.h"
#include "users/User.h"

#include <gtest/gtest.h>

#include <QList>

// A real engine in a temporary storage directory with cheap verifiers, and the accounts of a complete setting.
class InitialDataTestEngine : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static InitialAccountsSettings completeSettings();
    static InitialAccountsSettings settingsWithoutTestUsers();
    // Every user in id order.
    QList<User> users();

    TemporaryEngine m_engine;
};
