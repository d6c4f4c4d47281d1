/*
 * Draws bytes from the system generator, and weighted yes-or-no answers from the global generator
 * or a given one.
 */
#include "misc/RandomValues.h"

#include <QRandomGenerator>

#include <cstring>
#include <vector>

QByteArray randomBytes(int n)
{
    if (n <= 0)
        return QByteArray();
    // Rounds up to whole 32-bit words: 5 bytes need (5 + 3) / 4 = 2 words, of which 3 bytes go
    // unused.
    std::vector<quint32> words((size_t(n) + sizeof(quint32) - 1) / sizeof(quint32));
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    QByteArray bytes(n, Qt::Uninitialized);
    std::memcpy(bytes.data(), words.data(), size_t(n));
    return bytes;
}

bool randomChance(double probability)
{
    return randomChance(probability, QRandomGenerator::global());
}

bool randomChance(double probability, QRandomGenerator *generator)
{
    // Written as a negation so that NaN, which fails every comparison, also ends here.
    if (!(probability > 0.0))
        return false;
    // generateDouble() stays below 1, so a probability of 1 or more always gives true.
    return probability > generator->generateDouble();
}
