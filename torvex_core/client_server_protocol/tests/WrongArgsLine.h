#pragma once

#include "serialization/ArgList.h"

#include <QString>

// The critical line of a fromArgs that refuses the list, as WRONG_ARGS_LOG writes it without masking.
inline QString wrongArgsLine(const ArgList &args)
{
    return QStringLiteral("Wrong args: \"%1\"").arg(args.toString());
}
