/*
 * Turns picture files into user names and nicknames. The constructor collects and shuffles them,
 * after which peek and next read the same cyclic order and only next moves m_index.
 */
#include "impl/CharacterSource.h"

#include "misc/RecursiveFileWalker.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <random>

namespace initial_data_filler_impl {

CharacterSource::CharacterSource(const QStringList &dirs, QRandomGenerator *random)
{
    RecursiveFileWalker walker(dirs);
    for (QFileInfo entry = walker.nextFile(); !entry.filePath().isEmpty(); entry = walker.nextFile()) {
        if (entry.isFile() && entry.suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0)
            m_characters.append(fromPicture(entry.absoluteFilePath()));
    }
    // One draw from the given generator seeds the shuffle, so a seeded generator repeats the order
    // for the same files and standard library.
    std::mt19937 engine(random->generate());
    std::shuffle(m_characters.begin(), m_characters.end(), engine);
}

Character CharacterSource::fromPicture(const QString &absoluteFilePath)
{
    // baseName stops at the first dot, so Red.Panda_2.jpg gives just "red" and "Red". split
    // returns at least one part, which keeps first() valid.
    const QStringList parts = QFileInfo(absoluteFilePath).baseName().split(QLatin1Char('_'));
    return {parts.first().toLower(), parts.join(QLatin1Char(' ')), absoluteFilePath};
}

Character CharacterSource::peek(qsizetype offset) const
{
    // Empty texts, not null ones: the user table refuses a null name.
    if (m_characters.isEmpty())
        return {QLatin1String(""), QLatin1String(""), QString()};
    // After the last character m_index equals the size, which counts as 0 here and in next().
    const qsizetype index = m_index < m_characters.size() ? m_index : 0;
    return m_characters[(index + offset) % m_characters.size()];
}

Character CharacterSource::next()
{
    const Character character = peek(0);
    if (!m_characters.isEmpty())
        m_index = (m_index < m_characters.size() ? m_index : 0) + 1;
    return character;
}

} // namespace initial_data_filler_impl
