#include "storage_cache/UserEmailIndex.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <limits>
#include <utility>

namespace storage_cache_impl {

namespace {

using FoldBuffer = QVarLengthArray<char16_t, 64>;

constexpr size_t kTakenEmailSlotBit = size_t(1) << (std::numeric_limits<size_t>::digits - 1);

char16_t asciiLower(char16_t code)
{
    return code >= u'A' && code <= u'Z' ? char16_t(code - u'A' + u'a') : code;
}

// The text QString::toLower gives, without its allocation for an ASCII address: its folded letters go into the
// buffer, which the returned text points into. Other addresses take toLower itself, whose folding of the rest
// of Unicode (a Kelvin sign becomes an ASCII k) stays the one rule.
QString foldedEmailAddress(const QString &emailAddress, FoldBuffer *buffer)
{
    bool hasUpperCase = false;
    for (const QChar character : emailAddress) {
        const char16_t code = character.unicode();
        if (code >= 0x80)
            return emailAddress.toLower();
        hasUpperCase = hasUpperCase || (code >= u'A' && code <= u'Z');
    }
    if (!hasUpperCase)
        return emailAddress;
    buffer->resize(emailAddress.size());
    std::transform(emailAddress.cbegin(), emailAddress.cend(), buffer->begin(),
                   [](QChar character) { return asciiLower(character.unicode()); });
    return QString::fromRawData(reinterpret_cast<const QChar *>(buffer->constData()), buffer->size());
}

// Whether QString::toLower of the address gives the folded text; an ASCII address is compared as it is folded.
// A letter of the ASCII start that differs decides, whatever follows: toLower maps each character on its own.
bool lowerCasesTo(const QString &emailAddress, QStringView folded)
{
    const qsizetype size = emailAddress.size();
    for (qsizetype index = 0; index < size; ++index) {
        const char16_t code = emailAddress.at(index).unicode();
        if (code >= 0x80)
            return emailAddress.toLower() == folded;
        if (index == folded.size() || asciiLower(code) != folded.at(index).unicode())
            return false;
    }
    return size == folded.size();
}

// The first address without a copy of the text: a copy would write to its counter.
const QString *firstAddressOf(const User &user)
{
    const QStringList &addresses = user.properties().m_emailAddresses;
    return addresses.isEmpty() ? nullptr : &addresses.constFirst();
}

size_t hashOfFolded(QStringView folded)
{
    return qHash(folded, QHashSeed::globalSeed()) | kTakenEmailSlotBit;
}

// At most half of the slots are taken: a probe meets a free slot soon, and always meets one.
constexpr size_t kSlotsPerIndexedUser = 2;
constexpr size_t kFewestEmailSlots = 16;

} // namespace

void UserEmailIndex::reserve(qsizetype userCount)
{
    size_t slotCount = std::max(kFewestEmailSlots, m_slots.size());
    while (slotCount < size_t(userCount) * kSlotsPerIndexedUser)
        slotCount *= 2;
    if (slotCount > m_slots.size())
        grow(slotCount);
}

void UserEmailIndex::insert(const User &user)
{
    const QString *address = firstAddressOf(user);
    if (address == nullptr || address->isEmpty())
        return;
    reserve(m_count + 1);
    FoldBuffer buffer;
    const QString folded = foldedEmailAddress(*address, &buffer);
    place(slotFor(user, folded), folded);
    ++m_count;
}

void UserEmailIndex::remove(const User &user)
{
    const QString *address = firstAddressOf(user);
    if (address == nullptr || address->isEmpty() || m_count == 0)
        return;
    FoldBuffer buffer;
    const size_t hash = hashOfFolded(foldedEmailAddress(*address, &buffer));
    size_t hole = home(hash);
    for (;; hole = next(hole)) {
        const Slot &slot = m_slots[hole];
        if (slot.hash == 0)
            return;
        if (slot.hash == hash && slot.user.userId() == user.userId())
            break;
    }
    // Every later slot of the run whose home does not lie between the hole and itself moves into the hole, so
    // that no probe meets a free slot before its key; slots of one home keep their order.
    for (size_t index = next(hole);; index = next(index)) {
        Slot &slot = m_slots[index];
        if (slot.hash == 0)
            break;
        const size_t slotHome = home(slot.hash);
        const bool stays = hole <= index ? hole < slotHome && slotHome <= index : hole < slotHome || slotHome <= index;
        if (!stays) {
            m_slots[hole] = std::move(slot);
            hole = index;
        }
    }
    m_slots[hole] = Slot();
    --m_count;
}

User UserEmailIndex::find(const QString &emailAddress) const
{
    if (m_count == 0)
        return User();
    FoldBuffer buffer;
    const QString folded = foldedEmailAddress(emailAddress, &buffer);
    const size_t hash = hashOfFolded(folded);
    for (size_t index = home(hash);; index = next(index)) {
        const Slot &slot = m_slots[index];
        if (slot.hash == 0)
            return User();
        if (slot.hash == hash && slot.holds(folded))
            return slot.user;
    }
}

// Walks from the slot's home to the first free slot. A slot of the same key and a larger id gives its place to
// the one being placed and walks on itself, so that the ascending order holds whatever order users come in.
void UserEmailIndex::place(Slot slot, QStringView folded)
{
    for (size_t index = home(slot.hash);; index = next(index)) {
        Slot &taken = m_slots[index];
        if (taken.hash == 0) {
            taken = std::move(slot);
            return;
        }
        if (taken.hash == slot.hash && taken.user.userId() > slot.user.userId() && taken.holds(folded))
            std::swap(taken, slot);
    }
}

UserEmailIndex::Slot UserEmailIndex::slotFor(const User &user, QStringView folded)
{
    Slot slot;
    slot.hash = hashOfFolded(folded);
    slot.user = user;
    if (folded.size() <= kLettersPerSlot
        && std::all_of(folded.begin(), folded.end(), [](QChar letter) { return letter.unicode() <= 0xff; })) {
        slot.letterCount = quint8(folded.size());
        std::transform(folded.begin(), folded.end(), slot.letters, [](QChar letter) { return char(letter.unicode()); });
    }
    return slot;
}

bool UserEmailIndex::Slot::holds(QStringView folded) const
{
    if (letterCount == kLongKey)
        return lowerCasesTo(*firstAddressOf(user), folded);
    if (folded.size() != letterCount)
        return false;
    for (int index = 0; index < letterCount; ++index) {
        if (folded[index].unicode() != quint8(letters[index]))
            return false;
    }
    return true;
}

void UserEmailIndex::grow(size_t slotCount)
{
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(slotCount));
    for (Slot &slot : old) {
        if (slot.hash != 0) {
            FoldBuffer buffer;
            const QString folded = foldedEmailAddress(*firstAddressOf(slot.user), &buffer);
            place(std::move(slot), folded);
        }
    }
}

} // namespace storage_cache_impl
