#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QRandomGenerator;

namespace initial_data_filler_impl {

// One source of generated users: a picture named Blue_Fox_7.jpg gives "blue", "Blue Fox 7" and that picture.
struct Character
{
    QString userName;
    QString nickname;
    QString picturePath;

    bool operator==(const Character &other) const = default;
};

// The characters of the ".jpg" pictures under the folders, shuffled once, handed out round robin without end;
// the empty character when there is none.
class CharacterSource
{
public:
    CharacterSource(const QStringList &dirs, QRandomGenerator *random);

    static Character fromPicture(const QString &absoluteFilePath);

    // The character that next() gives after offset further calls, without moving on.
    Character peek(qsizetype offset) const;
    Character next();
    qsizetype size() const { return m_characters.size(); }

private:
    QList<Character> m_characters;
    qsizetype m_index = 0;
};

} // namespace initial_data_filler_impl
