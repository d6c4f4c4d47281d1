#pragma once

#include <QByteArray>

// n bytes from the operating system's cryptographically secure source; empty for n of 0 or less.
// Fit for passwords, tokens, session ids and keys.
QByteArray randomBytes(int n);

// True with the given probability, clamped to [0, 1] (NaN counts as 0). Drawn from the process-wide
// pseudo-random generator: for varying test data, never for secrets.
bool randomChance(double probability);
