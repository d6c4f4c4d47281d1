#pragma once

#include "local_data/LocalDataItem.h"

#include <QList>

// Local data items in the order a selection returned them.
using LocalDataItemList = QList<LocalDataItem>;
