#include "BenchMain.h"
#include "StorageBench.h"
#include "StorageImpl.h"
#include "dao/UserDao.h"
#include "storage_cache/UserCache.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>

// The user cache's lookups at 1k and 100k users held, beside the linear algorithms the engine would otherwise
// run over the same users: the e-mail lookup within 1 µs at 100k (at most 1.5 times its 1k time, at least
// 1000 times the scan), 10k ids within 5 ms (at least 100 times the list search), finds by id or name within
// 200 ns, and the first load of 10k users from SQLite within 50 ms.

namespace {

using storage_cache_impl::UserCache;

constexpr int kLookupsPerIteration = 1'000;

// Every tenth user shares the address of the user before; every hundredth has none.
User benchUser(qint64 userId, const QString &passwordHash)
{
    UserProperties properties;
    properties.m_firstName = QStringLiteral("First%1").arg(userId);
    properties.m_lastName = QStringLiteral("Last%1").arg(userId);
    if (userId % 100 != 0) {
        const qint64 addressOwner = userId % 10 == 0 ? userId - 1 : userId;
        properties.setEmailAddress(QStringLiteral("User.%1@Example.org").arg(addressOwner));
    }
    return User(userId, QStringLiteral("user%1").arg(userId), passwordHash, UserStatus::Active, userId % 50 == 0,
                properties, 1'700'000'000'000 + userId, 1'700'000'000'500 + userId);
}

const UserSet &benchUsers(qint64 count)
{
    // A map, so that a set handed out stays where it is when the next one is built.
    static std::map<qint64, UserSet> sets;
    if (sets.count(count) == 0) {
        QList<User> users;
        for (qint64 userId = 1; userId <= count; ++userId)
            users.append(benchUser(userId, QStringLiteral("verifier")));
        sets.emplace(count, UserSet(users));
    }
    return sets[count];
}

// Hands the cache its users from memory; the writes are not measured here.
class MemoryUserDao final : public UserDao
{
public:
    explicit MemoryUserDao(const UserSet &users)
        : m_users(users)
    {
    }

    qint64 nextUserId() override { return m_users.size() + 1; }
    void insertUser(const User &) override {}
    void deleteUserByUserId(qint64) override {}
    void updateUser(const User &) override {}
    User findUserByUserId(qint64 userId) override { return m_users.findUser(userId); }
    User findUserByUserName(const QString &) override { return User(); }
    UserSet selectAllUsers() override { return m_users; }
    UserSet selectUsersByAdminRole(bool isAdmin) override { return m_users.filterByIsAdmin(isAdmin); }

private:
    UserSet m_users;
};

// A loaded cache over `count` users.
struct LoadedCache
{
    explicit LoadedCache(qint64 count)
        : dao(benchUsers(count))
        , cache(&dao)
    {
        cache.findUserByUserId(1);
    }

    MemoryUserDao dao;
    UserCache cache;
};

// Addresses of distinct users spread over the whole id range, in mixed letter case, plus some nobody has. Every
// lookup meets another user at every size, so that the sizes differ only in how many users are held.
QStringList lookupAddresses(qint64 count)
{
    QList<qint64> userIds;
    for (qint64 userId = 1; userId <= count; ++userId)
        userIds.append(userId);
    std::shuffle(userIds.begin(), userIds.end(), std::mt19937_64(count));
    QStringList addresses;
    for (int index = 0; index < kLookupsPerIteration; ++index) {
        const qint64 userId = userIds.at(index % userIds.size());
        QString address = QStringLiteral("user.%1@EXAMPLE.org").arg(userId);
        if (index % 10 == 0)
            address = QStringLiteral("nobody.%1@example.org").arg(userId);
        addresses.append(address);
    }
    return addresses;
}

void BM_FindUserByEmailAddress(benchmark::State &state)
{
    LoadedCache loaded(state.range(0));
    const QStringList addresses = lookupAddresses(state.range(0));
    for (auto _ : state) {
        for (const QString &address : addresses)
            benchmark::DoNotOptimize(loaded.cache.findUserByEmailAddress(address));
    }
    state.SetItemsProcessed(state.iterations() * addresses.size());
    state.counters["ns_per_call"] =
        benchmark::Counter(double(state.iterations()) * addresses.size() * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindUserByEmailAddress)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The engine's scan: the first address of every user in id order, lower-cased, compared with the argument.
User scanForEmailAddress(const UserSet &users, const QString &emailAddress)
{
    const QString wanted = emailAddress.toLower();
    for (const User &user : users) {
        if (user.properties().emailAddress().toLower() == wanted)
            return user;
    }
    return User();
}

void BM_ScanForEmailAddress(benchmark::State &state)
{
    const UserSet &users = benchUsers(state.range(0));
    const QStringList addresses = lookupAddresses(state.range(0)).mid(0, 20);
    for (auto _ : state) {
        for (const QString &address : addresses)
            benchmark::DoNotOptimize(scanForEmailAddress(users, address));
    }
    state.SetItemsProcessed(state.iterations() * addresses.size());
    state.counters["ns_per_call"] =
        benchmark::Counter(double(state.iterations()) * addresses.size() * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScanForEmailAddress)->Arg(100'000)->Unit(benchmark::kMillisecond);

// 10k distinct ids spread over the users, in random order with repeats and unknown ids among them.
QList<qint64> lookupIds(qint64 userCount)
{
    std::mt19937_64 random(7);
    QList<qint64> ids;
    for (int index = 0; index < 10'000; ++index)
        ids.append(qint64(random() % quint64(userCount + userCount / 10)) + 1);
    return ids;
}

void BM_SelectUsersByUserIds(benchmark::State &state)
{
    LoadedCache loaded(state.range(0));
    const QList<qint64> ids = lookupIds(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(loaded.cache.selectUsersByUserIds(ids));
    state.SetItemsProcessed(state.iterations() * ids.size());
}
BENCHMARK(BM_SelectUsersByUserIds)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The engine's list search: every user kept whose id occurs in the list, searched linearly.
void BM_ListSearchUsersByUserIds(benchmark::State &state)
{
    const UserSet &users = benchUsers(state.range(0));
    const QList<qint64> ids = lookupIds(state.range(0));
    for (auto _ : state) {
        QList<User> found;
        for (const User &user : users) {
            if (ids.contains(user.userId()))
                found.append(user);
        }
        benchmark::DoNotOptimize(UserSet(found));
    }
    state.SetItemsProcessed(state.iterations() * ids.size());
}
BENCHMARK(BM_ListSearchUsersByUserIds)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindUserByUserId(benchmark::State &state)
{
    LoadedCache loaded(state.range(0));
    std::mt19937_64 random(3);
    QList<qint64> ids;
    for (int index = 0; index < kLookupsPerIteration; ++index)
        ids.append(qint64(random() % quint64(state.range(0))) + 1);
    for (auto _ : state) {
        for (qint64 userId : ids)
            benchmark::DoNotOptimize(loaded.cache.findUserByUserId(userId));
    }
    state.SetItemsProcessed(state.iterations() * ids.size());
    state.counters["ns_per_call"] = benchmark::Counter(double(state.iterations()) * ids.size() * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindUserByUserId)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void BM_FindUserByUserName(benchmark::State &state)
{
    LoadedCache loaded(state.range(0));
    std::mt19937_64 random(5);
    QStringList names;
    for (int index = 0; index < kLookupsPerIteration; ++index)
        names.append(QStringLiteral("user%1").arg(qint64(random() % quint64(state.range(0))) + 1));
    for (auto _ : state) {
        for (const QString &name : names)
            benchmark::DoNotOptimize(loaded.cache.findUserByUserName(name));
    }
    state.SetItemsProcessed(state.iterations() * names.size());
    state.counters["ns_per_call"] = benchmark::Counter(double(state.iterations()) * names.size() * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindUserByUserName)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The first read after a clear loads the whole table through the storage.
void BM_FirstLoadFromSqlite(benchmark::State &state)
{
    PasswordVerifier::setCostParameters({8, 1, 1});
    const QString verifier = PasswordVerifier::fromPassword(QStringLiteral("secret"));
    QTemporaryDir folder(StorageBench::folder() + QStringLiteral("/storage-bench-XXXXXX"));
    StorageImpl storage(folder.filePath(QStringLiteral("bench.db")), nullptr);
    for (qint64 userId = 1; userId <= state.range(0); ++userId)
        storage.userDao()->insertUser(benchUser(userId, verifier));
    StorageBench::runOneTurn();
    UserCache cache(storage.userDao());
    for (auto _ : state) {
        cache.clear();
        if (cache.findUserByUserId(state.range(0)).isNull())
            state.SkipWithError("users missing");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FirstLoadFromSqlite)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The table read alone, without the cache's indexes: the share of the load that the storage's reading takes.
void BM_SelectAllUsersFromSqlite(benchmark::State &state)
{
    PasswordVerifier::setCostParameters({8, 1, 1});
    const QString verifier = PasswordVerifier::fromPassword(QStringLiteral("secret"));
    QTemporaryDir folder(StorageBench::folder() + QStringLiteral("/storage-bench-XXXXXX"));
    StorageImpl storage(folder.filePath(QStringLiteral("bench.db")), nullptr);
    for (qint64 userId = 1; userId <= state.range(0); ++userId)
        storage.userDao()->insertUser(benchUser(userId, verifier));
    StorageBench::runOneTurn();
    for (auto _ : state) {
        if (storage.userDao()->selectAllUsers().size() != state.range(0))
            state.SkipWithError("users missing");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SelectAllUsersFromSqlite)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    const auto printRatios = [&reporter] {
        reporter.printTimeRatio("e-mail lookup time at 100k / at 1k", "BM_FindUserByEmailAddress/100000",
                                "BM_FindUserByEmailAddress/1000", "at most 1.5");
        reporter.printRateRatio("e-mail lookup / scan speed at 100k", "BM_FindUserByEmailAddress/100000",
                                "BM_ScanForEmailAddress/100000", "at least 1000");
        reporter.printRateRatio("selectUsersByUserIds / list search speed", "BM_SelectUsersByUserIds/100000",
                                "BM_ListSearchUsersByUserIds/100000", "at least 100");
    };
    return bench_main::run(argc, argv, {.reporter = &reporter, .printFigures = printRatios});
}
