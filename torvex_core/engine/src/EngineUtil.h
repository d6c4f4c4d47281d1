#pragma once

#include <QList>
#include <QtGlobal>

// Whether the application object is a GUI application (by its meta-object class name): the desktop launcher's
// process, where the engine makes no server id.
bool isGuiApplication();

// Ascending, each value once, in place.
void sortAndRemoveDuplicates(QList<qint64> &ids);
