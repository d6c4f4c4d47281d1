/*
 * Hands the parent to QObject; the implementing class does the rest.
 */
#include "Storage.h"

Storage::Storage(QObject *parent)
    : QObject(parent)
{
}
