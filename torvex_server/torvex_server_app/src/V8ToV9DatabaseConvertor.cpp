#include "V8ToV9DatabaseConvertor.h"

bool V8ToV9DatabaseConvertor::tryToConvertIfNotExists(const QString &storageDir)
{
    // The previous schema's file is looked for and converted here once the conversion is built.
    return true;
}
