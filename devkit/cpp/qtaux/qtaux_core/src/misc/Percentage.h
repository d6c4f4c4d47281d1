#pragma once

#include <QString>

// part ÷ total as a percentage with two decimals, the hundredths rounded half away from zero:
// 1 of 8 gives "12.50%", 1 of 3 "33.33%". A total of zero gives "00.00%".
QString formatPercentage(double part, double total);
