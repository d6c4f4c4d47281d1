#include "BenchMain.h"
#include "CommandLineArgsHandler.h"
#include "EngineBench.h"
#include "InitialDataFiller.h"
#include "UserEngine.h"
#include "users/PasswordVerifier.h"

#include <benchmark/benchmark.h>

#include <memory>

// The accounts of a first start and the password command, at the production Argon2 costs: their time is the
// password work, so each is measured against the bare verifiers it needs.

namespace {

InitialAccountsSettings accountsSettings()
{
    InitialAccountsSettings settings;
    settings.m_isNull = false;
    settings.m_administratorUserName = QStringLiteral("boss");
    settings.m_administratorPassword = QStringLiteral("administrator-secret");
    settings.m_administratorNickname = QStringLiteral("Boss");
    settings.m_testUsers = {{QStringLiteral("alice"), QStringLiteral("alice-secret"), QStringLiteral("Alice")},
                            {QStringLiteral("bob"), QStringLiteral("bob-secret"), QStringLiteral("Bob")}};
    return settings;
}

} // namespace

// The administrator, two test users, their rooms and messages in an empty database.
static void BM_CreateInitialData(benchmark::State &state)
{
    const InitialAccountsSettings settings = accountsSettings();
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<EngineBench>("initial-data");
        bench->startEngine();
        state.ResumeTiming();
        createInitialData(&bench->engine(), false, settings);
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateInitialData)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline of the first start: its three verifiers made one after the other.
static void BM_ThreeSequentialVerifiers(benchmark::State &state)
{
    for (auto _ : state) {
        for (const char *password : {"administrator-secret", "alice-secret", "bob-secret"})
            benchmark::DoNotOptimize(PasswordVerifier::fromPassword(QLatin1String(password)));
    }
}
BENCHMARK(BM_ThreeSequentialVerifiers)->Unit(benchmark::kMillisecond)->UseRealTime();

// --change-password for one user among 100k. A start reads the whole user table into the user cache once,
// whether the command runs or not (the initial data looks for any stored user soon after); the command only
// makes that read come first. What the command adds to a start is its verifier, a look-up in the cache's name
// index and the update, measured here on the table as a start holds it; the table's read is measured apart.
static void changePasswordAmong100kUsers(benchmark::State &state, bool readsTheTableFirst)
{
    CommandLineArgs args;
    args.m_isChangePassword = true;
    args.m_userName = QStringLiteral("user77777");
    args.m_password = QStringLiteral("a-new-secret-77");
    std::unique_ptr<EngineBench> bench;
    const CommandLineArgsHandler handler(args, [&bench] { return bench->commitNow(); });
    for (auto _ : state) {
        if (!bench || readsTheTableFirst) {
            state.PauseTiming();
            bench.reset();
            bench = std::make_unique<EngineBench>("change-password");
            bench->addUsers(100000);
            bench->startEngine();
            if (!readsTheTableFirst)
                benchmark::DoNotOptimize(bench->engine().userEngine()->selectAllUsers());
            state.ResumeTiming();
        }
        if (!handler.executeUpdateUserPasswordCommand(&bench->engine()))
            state.SkipWithError("the password was not changed");
    }
}

static void BM_ChangePasswordAmong100kUsers(benchmark::State &state)
{
    changePasswordAmong100kUsers(state, false);
}
BENCHMARK(BM_ChangePasswordAmong100kUsers)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same command as the first read of a start, the table's read included.
static void BM_ChangePasswordAsTheFirstReadAmong100kUsers(benchmark::State &state)
{
    changePasswordAmong100kUsers(state, true);
}
BENCHMARK(BM_ChangePasswordAsTheFirstReadAmong100kUsers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

static void BM_OneVerifier(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PasswordVerifier::fromPassword(QStringLiteral("a-new-secret-77")));
}
BENCHMARK(BM_OneVerifier)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    bench_main::RunOptions options;
    options.dropDebugLines = true;
    options.reporter = &reporter;
    options.printFigures = [&reporter] {
        reporter.printTimeRatio("First start / three sequential verifiers", "BM_CreateInitialData/real_time",
                                "BM_ThreeSequentialVerifiers/real_time", "at most 1.2");
        reporter.printTimeRatio("--change-password among 100k users / one verifier",
                                "BM_ChangePasswordAmong100kUsers/real_time", "BM_OneVerifier/real_time",
                                "at most 1.2");
        reporter.printTimeRatio("(for information) --change-password with the user table's read / one verifier",
                                "BM_ChangePasswordAsTheFirstReadAmong100kUsers/iterations:3/real_time",
                                "BM_OneVerifier/real_time", "none");
    };
    return bench_main::run(argc, argv, options);
}
