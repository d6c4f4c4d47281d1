/*
 * Creates the process-wide logger on first use, installs it as Qt's message handler once, and has
 * Qt's default handler put back when the QCoreApplication is destroyed.
 */
#include "application_logger/ApplicationLogger.h"

#include "application_logger/impl/ApplicationLoggerImpl.h"

#include <QCoreApplication>

namespace {

void restoreDefaultMessageHandler()
{
    qInstallMessageHandler(nullptr);
}

} // namespace

ApplicationLogger *ApplicationLogger::instance()
{
    static application_logger_impl::ApplicationLoggerImpl logger;
    static const bool installed = [] {
        logger.install();
        qAddPostRoutine(&restoreDefaultMessageHandler);
        return true;
    }();
    Q_UNUSED(installed);
    return &logger;
}
