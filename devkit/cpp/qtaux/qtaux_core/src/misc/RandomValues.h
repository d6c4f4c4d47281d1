#pragma once

#include <QByteArray>

class QRandomGenerator;

// n bytes from the operating system's cryptographically secure source; empty for n of 0 or less.
// Fit for passwords, tokens, session ids and keys.
QByteArray randomBytes(int n);

// True with the given probability, clamped to [0, 1] (NaN counts as 0). Drawn from the process-wide
// pseudo-random generator: for varying test data, never for secrets.
bool randomChance(double probability);
// The same drawn from the given generator, so that a caller with a seeded generator repeats its draws.
bool randomChance(double probability, QRandomGenerator *generator);
