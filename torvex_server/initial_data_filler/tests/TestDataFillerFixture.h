#pragma once

#include "InitialAccountsSettings.h"
#include "TorvexServerFixture.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

namespace initial_data_filler_impl {
class Populator;
class TestDataFillerContext;
} // namespace initial_data_filler_impl

// The real server over a temporary database, a configuration folder to fill with pictures, name files, texts and
// attachment files, a seeded random source and cheap verifiers.
class TestDataFillerFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static InitialAccountsSettings administratorSettings();
    // A file under the configuration folder, its folders made.
    QString write(const QString &relativePath, const QByteArray &bytes);
    // A small real JPEG picture per name under "pictures".
    void writePictures(const QStringList &fileNames);
    // "filler.json" with the object's keys.
    QString writeConfig(const QJsonObject &config);
    // The context over "filler.json"; null when it is invalid.
    initial_data_filler_impl::TestDataFillerContext *makeContext();
    // The whole chain, until the filler is gone; false when it did not end in time.
    bool runChain();
    // One populator on its own, until its done.
    bool runPopulator(initial_data_filler_impl::Populator *populator);

    QTemporaryDir m_configDir;
    // The recording push sender: the real one warns when its service cannot be reached.
    TorvexServerFixture m_server{{true, false, 0, true, true}};
    QRandomGenerator m_random{20261217};
    InitialAccountsSettings m_settings = administratorSettings();
};
