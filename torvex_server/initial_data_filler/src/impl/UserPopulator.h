#pragma once

#include "impl/CharacterSource.h"
#include "impl/TimedPopulator.h"

#include <QHash>
#include <QString>

#include <memory>

namespace initial_data_filler_impl {

// The administrator of the accounts settings, then the configured number of users from the character pictures,
// at most 1000 a tick. A character's users share its base user name as password, so its slow verifier is made
// once, on the password pool, a slice before it is needed; a tick whose verifiers are not ready does nothing.
class UserPopulator : public TimedPopulator
{
    Q_OBJECT

public:
    explicit UserPopulator(TestDataFillerContext *context);
    // A populator ended before its last user (the server stops) says how far it came.
    ~UserPopulator() override;

private:
    struct PendingVerifier;

    bool prepare() override;
    void tick() override { createNextBatchOfUsers(); }
    void createNextBatchOfUsers();
    // Starts the verifiers of this slice's and the next slice's characters; true when this slice's are ready.
    bool prepareVerifiers(qsizetype sliceSize);
    std::shared_ptr<PendingVerifier> verifierOf(const QString &password);
    void createUser(const Character &character, const QString &verifier, bool isAdmin);

    CharacterSource m_characters;
    // Kept for the destructor, which may run after the context's own (the populator is its child).
    const qint64 m_totalGeneratedUsers;
    QHash<QString, std::shared_ptr<PendingVerifier>> m_verifiers;
    // Null once the administrator is made, or when the settings make none.
    std::shared_ptr<PendingVerifier> m_administratorVerifier;
    QHash<QString, int> m_userNameUses;
    qint64 m_usersMade = 0;
    qint64 m_generatedUsersMade = 0;
};

} // namespace initial_data_filler_impl
