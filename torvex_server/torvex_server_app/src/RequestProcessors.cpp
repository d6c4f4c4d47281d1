#include "RequestProcessors.h"

#include <QDebug>

void attachRequestProcessors(TorvexServer *server, const QString &webRootDir)
{
    // The message and HTTP request processors are created and connected here once they are built.
    qWarning().noquote() << "No request processors are built yet: the server answers no request.";
}
