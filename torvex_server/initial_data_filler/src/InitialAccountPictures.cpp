/*
 * Loads three PNG files from the Qt resources compiled into the program, each at its getter's
 * first call, and keeps the bytes in function-local statics, so that the returned references stay
 * valid for later callers.
 */
#include "InitialAccountPictures.h"

#include "misc/FileUtil.h"

#include <QString>

// Q_INIT_RESOURCE declares the registration function where it is used, so it stays outside any namespace.
static void registerInitialAccountPictures()
{
    Q_INIT_RESOURCE(initial_data_filler);
}

namespace {

QByteArray readPicture(const char *fileName)
{
    // The static's initialiser runs the registration once, before the first read, whichever getter
    // comes first.
    static const bool isRegistered = (registerInitialAccountPictures(), true);
    Q_UNUSED(isRegistered);
    QByteArray bytes;
    FileUtil::readAll(QStringLiteral(":/initial_data_filler/") + QLatin1String(fileName), &bytes);
    return bytes;
}

} // namespace

const QByteArray &InitialAccountPictures::administrator()
{
    static const QByteArray bytes = readPicture("administrator-user-picture.png");
    return bytes;
}

const QByteArray &InitialAccountPictures::firstTestUser()
{
    static const QByteArray bytes = readPicture("first-test-user-picture.png");
    return bytes;
}

const QByteArray &InitialAccountPictures::secondTestUser()
{
    static const QByteArray bytes = readPicture("second-test-user-picture.png");
    return bytes;
}
