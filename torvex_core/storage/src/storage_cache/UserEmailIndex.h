#pragma once

#include "users/User.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <vector>

namespace storage_cache_impl {

// The users that have a first e-mail address, by its lower-cased form. One open-addressed table probed linearly,
// a slot per user, each slot one cache line holding the key's hash, the user and the key's letters: a lookup
// reads that line and then only the user it hands out. Slots of one key follow each other in ascending id
// order along the probe, so the first one met answers.
class UserEmailIndex
{
public:
    // Room for this many users without growing.
    void reserve(qsizetype userCount);
    // A user that is not indexed yet; one without an address is left out.
    void insert(const User &user);
    // The user as it was indexed.
    void remove(const User &user);
    // The user of the smallest id whose address lower-cased equals the argument lower-cased, or the null User.
    User find(const QString &emailAddress) const;

private:
    static constexpr int kLettersPerSlot = 39;

    struct alignas(64) Slot
    {
        // 0 in a free slot; the hashes kept have their top bit set.
        size_t hash = 0;
        User user;
        // The key's letters when it has at most kLettersPerSlot, all Latin-1; longer and other keys are
        // compared with the user's address itself.
        quint8 letterCount = kLongKey;
        char letters[kLettersPerSlot] = {};

        static constexpr quint8 kLongKey = 0xff;
        bool holds(QStringView folded) const;
    };
    static Slot slotFor(const User &user, QStringView folded);

    size_t home(size_t hash) const { return hash & (m_slots.size() - 1); }
    size_t next(size_t index) const { return (index + 1) & (m_slots.size() - 1); }
    void place(Slot slot, QStringView folded);
    void grow(size_t slotCount);

    std::vector<Slot> m_slots;
    qsizetype m_count = 0;
};

} // namespace storage_cache_impl
