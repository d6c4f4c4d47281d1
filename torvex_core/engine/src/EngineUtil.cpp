/*
 * Small helpers for asking about the running process and for tidying id lists.
 */
#include "EngineUtil.h"

#include <QCoreApplication>

#include <algorithm>

bool isGuiApplication()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application != nullptr && application->inherits("QGuiApplication");
}

void sortAndRemoveDuplicates(QList<qint64> &ids)
{
    // std::unique drops only neighbouring repeats, so sorting comes first: 3, 1, 3 becomes 1, 3, 3
    // and then 1, 3.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}
