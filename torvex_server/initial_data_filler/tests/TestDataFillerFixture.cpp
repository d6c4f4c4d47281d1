/*
 * Sets up a server, cheap password costs and a configuration folder for the filler's tests, and
 * runs the filler or one of its parts to its end. A test first writes its files and "filler.json";
 * makeContext then reads that file, and runChain or runPopulator waits on a signal. Both start
 * their spy before the work, since the work may finish within the starting call.
 */
#include "TestDataFillerFixture.h"

#include "TestFiles.h"
#include "impl/InitialTestDataFiller.h"
#include "impl/Populator.h"
#include "impl/TestDataFillerContext.h"
#include "users/PasswordVerifier.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace initial_data_filler_impl;

namespace {

constexpr int ChainTimeoutMillis = 60000;

} // namespace

void TestDataFillerFixture::SetUp()
{
    ASSERT_TRUE(m_configDir.isValid());
    ASSERT_TRUE(m_server.isValid());
    // The costs are set through a static call and outlast this fixture, so TearDown puts the
    // defaults back for the tests that follow.
    ASSERT_TRUE(PasswordVerifier::setCostParameters({8, 1, 1}));
}

void TestDataFillerFixture::TearDown()
{
    PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters());
}

InitialAccountsSettings TestDataFillerFixture::administratorSettings()
{
    InitialAccountsSettings settings;
    settings.m_isNull = false;
    settings.m_administratorUserName = QStringLiteral("boss");
    settings.m_administratorPassword = QStringLiteral("Boss-secret-333");
    settings.m_administratorNickname = QStringLiteral("The Boss");
    return settings;
}

// Uses EXPECT_TRUE because the fatal ASSERT macros cannot be used in a function that returns a
// value.
QString TestDataFillerFixture::write(const QString &relativePath, const QByteArray &bytes)
{
    const QString path = m_configDir.path() + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(writeFile(path, bytes)) << path.toStdString();
    return path;
}

void TestDataFillerFixture::writePictures(const QStringList &fileNames)
{
    for (qsizetype i = 0; i < fileNames.size(); ++i) {
        QImage image(8, 8, QImage::Format_RGB32);
        // The hue moves by 40 degrees per picture, so the first nine differ in colour; the tenth
        // is back at 0.
        image.fill(QColor::fromHsv(int(i * 40 % 360), 200, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "JPG"));
        write(QStringLiteral("pictures/") + fileNames[i], bytes);
    }
}

QString TestDataFillerFixture::writeConfig(const QJsonObject &config)
{
    // The name must stay the one that makeContext opens.
    return write(QStringLiteral("filler.json"), QJsonDocument(config).toJson());
}

TestDataFillerContext *TestDataFillerFixture::makeContext()
{
    auto *context = new TestDataFillerContext(m_configDir.path() + QStringLiteral("/filler.json"), &m_server.server(),
                                              m_settings, &m_random);
    if (context->isValid())
        return context;
    // An invalid context is deleted here, so the caller gets null and has nothing to clean up.
    delete context;
    return nullptr;
}

bool TestDataFillerFixture::runChain()
{
    TestDataFillerContext *context = makeContext();
    if (!context)
        return false;
    QSignalSpy gone(context, &QObject::destroyed);
    (new InitialTestDataFiller(context))->start();
    // wait() looks only for a signal still to come, so one already counted during start() has to
    // be checked first.
    return gone.count() == 1 || gone.wait(ChainTimeoutMillis);
}

// Takes a populator made with new; the caller does not delete it, as it goes by itself once done.
bool TestDataFillerFixture::runPopulator(Populator *populator)
{
    QSignalSpy done(populator, &Populator::done);
    populator->startAndDeleteLaterWhenDone();
    return done.count() == 1 || done.wait(ChainTimeoutMillis);
}
