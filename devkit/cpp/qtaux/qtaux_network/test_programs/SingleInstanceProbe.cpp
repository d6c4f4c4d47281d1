// Starts as the launcher does: the guard first, then the application object. A later instance sends each
// argument after the application name as one message, prints "secondary" and ends with 1 when one could not
// be handed over; the primary prints "primary"
// and its platform once its event loop runs, then one line "message <hex>" per message, until it is ended or
// receives "quit".
#include "SingleApplicationInstanceGuard.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <application name> [message...]\n", argv[0]);
        return 2;
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Torvex Test"));
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    SingleApplicationInstanceGuard *guard = SingleApplicationInstanceGuard::instance();
    if (guard->isSecondaryInstance()) {
        bool handedOver = true;
        for (int i = 2; i < argc && handedOver; ++i)
            handedOver = guard->sendMessage(QByteArray(argv[i]));
        std::printf("secondary\n");
        return handedOver ? 0 : 1;
    }
    QApplication application(argc, argv);
    QObject::connect(guard, &SingleApplicationInstanceGuard::messageFromSecondary, &application,
                     [](const QByteArray &message) {
                         std::printf("message %s\n", message.toHex().constData());
                         std::fflush(stdout);
                         if (message == "quit")
                             QCoreApplication::quit();
                     });
    QTimer::singleShot(0, &application, [] {
        std::printf("primary %s\n", qPrintable(QGuiApplication::platformName()));
        std::fflush(stdout);
    });
    return application.exec();
}
