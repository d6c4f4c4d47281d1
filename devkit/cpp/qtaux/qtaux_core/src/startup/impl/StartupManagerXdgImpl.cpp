/*
 * Keeps one desktop file per program in the user's autostart directory. Registering removes the
 * old file, makes sure the directory exists and writes a new entry; both registering and removing
 * find the file through the same run value name. The command line passes through two layers of
 * escaping, first the Exec quoting and then the string value escapes, and that order matters.
 */
#include "startup/impl/StartupManagerXdgImpl.h"

#include "misc/FileUtil.h"
#include "prime/StringUtil.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qtaux_core_impl {

namespace {

// The general escapes of a desktop entry string value (after the Exec quoting, whose backslashes they double).
QString escapedStringValue(const QString &value)
{
    return StringUtil::replaceCharacters(value, {{u'\\', "\\\\"}, {u'\n', "\\n"}, {u'\t', "\\t"}, {u'\r', "\\r"}});
}

// An argument in double quotes, with the characters that are special inside them backslash-escaped and the
// field-code percent signs doubled.
QString quotedExecArgument(const QString &argument)
{
    return QLatin1Char('"')
           + StringUtil::replaceCharacters(
               argument, {{u'"', "\\\""}, {u'`', "\\`"}, {u'$', "\\$"}, {u'\\', "\\\\"}, {u'%', "%%"}})
           + QLatin1Char('"');
}

} // namespace

bool StartupManagerXdgImpl::registerApplication()
{
    // An old entry that cannot be removed ends the registration before anything is written.
    if (!unregisterApplication())
        return false;
    const QString filePath = autostartFilePath();
    const QString dirPath = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(dirPath)) {
        qCritical() << "Cannot create directory:" << dirPath << ".";
        return false;
    }
    return FileUtil::writeAll(filePath, desktopEntry(runValueName(), QCoreApplication::applicationFilePath()));
}

bool StartupManagerXdgImpl::unregisterApplication()
{
    const QString filePath = autostartFilePath();
    QFile file(filePath);
    if (!file.exists() || file.remove())
        return true;
    qCritical() << "Cannot remove file:" << filePath << ";" << file.errorString();
    return false;
}

QString StartupManagerXdgImpl::runValueName()
{
    static QString name;
    // The first non-empty name is kept for the life of the process, so a later change of the
    // application name does not make removal look for a different file.
    if (name.isEmpty())
        name = runValueNameFor(QCoreApplication::applicationName(), QCoreApplication::applicationFilePath());
    return name;
}

QString StartupManagerXdgImpl::runValueNameFor(const QString &applicationName, const QString &executableFilePath)
{
    if (!applicationName.isEmpty())
        return applicationName;
    QString fileName = QFileInfo(executableFilePath).fileName();
    // The comparison ignores case, so "Tool.EXE" gives "Tool".
    if (fileName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        fileName.chop(4);
    return fileName;
}

QString StartupManagerXdgImpl::autostartFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart/")
           + runValueName() + QStringLiteral(".desktop");
}

QByteArray StartupManagerXdgImpl::desktopEntry(const QString &name, const QString &executablePath)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the name is not taken
    // for a placeholder.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Exec=%2\n")
                             .arg(escapedStringValue(name), execValue(executablePath));
    return text.toUtf8();
}

QString StartupManagerXdgImpl::execValue(const QString &executablePath)
{
    // Only the path is quoted, which keeps the autostart argument a separate word. The outer call
    // then escapes the backslashes that quoting added: a dollar sign quoted as \$ ends up in the
    // file as \\$.
    return escapedStringValue(quotedExecArgument(QFileInfo(executablePath).absoluteFilePath()) + QLatin1Char(' ')
                              + autostartArgument());
}

} // namespace qtaux_core_impl
