/*
 * Runs one synchronisation over twelve new directory users and ends it in three ways: by
 * completion, by being abandoned from inside its own write, and by deletion while finished
 * verifiers wait to be delivered. Verifiers are made on a thread pool and their answers come back
 * through the event queue, so the test can stop between the two. The number of users stored and of
 * finished calls shows how far each run got.
 */
#include "DirectoryTestEngine.h"
#include "RowName.h"
#include "UserEngine.h"
#include "WaitUntil.h"
#include "directory/DirectoryServerSyncRun.h"
#include "directory/PasswordVerifierThreadPool.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

constexpr int kNewUsers = 12;

enum class RunEnd { Completes, AbandonedFromItsOwnWork, DeletedWithVerifiersDelivered };

struct RunEndRow
{
    const char *name;
    RunEnd end;
    int expectedUsers;
};

QString newUserName(int i)
{
    // Padded to two digits, user00 to user11, so that name order is number order. Without the
    // padding user10 would sort before user2.
    return QStringLiteral("user%1").arg(i, 2, 10, QLatin1Char('0'));
}

class DirectoryServerSyncRunTest : public testing::TestWithParam<RunEndRow>
{
};

TEST_P(DirectoryServerSyncRunTest, NewUsersWaitForTheirVerifiersAndAnEndedRunChangesNothingMore)
{
    const RunEndRow &row = GetParam();
    DirectoryTestEngine testEngine;
    testEngine.setDirectoryServerOptions(DirectoryTestOptions().toOptions());
    DirectoryServerSyncRun::DirectoryUsers directoryUsers;
    for (int i = 0; i < kNewUsers; ++i)
        directoryUsers.insert(newUserName(i), {LdapAttribute(QStringLiteral("uid"), {newUserName(i).toUtf8()})});
    int finishedCalls = 0;
    QPointer<DirectoryServerSyncRun> run = new DirectoryServerSyncRun(
        testEngine.engine(), DirectoryTestEngine::fieldMapping(), directoryUsers, [&] { ++finishedCalls; }, nullptr);
    // The run is also the context object, so the connection ends with it. The first user's
    // creation event calls abandon, which is why that row expects exactly one user.
    if (row.end == RunEnd::AbandonedFromItsOwnWork) {
        // As when a change of the options, announced while the run writes, starts the next run.
        QObject::connect(testEngine.engine(), &Engine::engineEvent, run, [&run] {
            if (run)
                run->abandon();
        });
    }

    run->start();
    // Every verifier is made, and its answer waits in the event queue.
    PasswordVerifierThreadPool::instance()->waitForDone();
    // Deleted after the verifiers are made but before the event loop hands them over, so the
    // waiting answers must not create a user.
    if (row.end == RunEnd::DeletedWithVerifiersDelivered)
        delete run.data();
    if (row.end == RunEnd::Completes) {
        ASSERT_TRUE(waitUntil([&] { return finishedCalls > 0; }, 30000));
    }
    // A few more turns of the event loop give late answers and deferred deletions the chance to
    // show up before the checks.
    for (int turn = 0; turn < 3; ++turn)
        TemporaryEngine::finishTurn();

    const UserSet users = testEngine.engine()->userEngine()->selectAllUsers();
    ASSERT_EQ(users.size(), row.expectedUsers);
    // Created in name order, so the ids follow the names.
    for (int i = 0; i < row.expectedUsers; ++i)
        EXPECT_EQ(users.at(i).userName(), newUserName(i));
    EXPECT_EQ(finishedCalls, row.end == RunEnd::Completes ? 1 : 0);
    // A completed run stays until its owner deletes it. An abandoned run must be gone by now
    // without the test's help.
    if (row.end == RunEnd::Completes)
        delete run.data();
    EXPECT_TRUE(run.isNull());
}

const RunEndRow kRunEndRows[] = {
    {"Completes", RunEnd::Completes, kNewUsers},
    {"AbandonedFromItsOwnWork", RunEnd::AbandonedFromItsOwnWork, 1},
    {"DeletedWithVerifiersDelivered", RunEnd::DeletedWithVerifiersDelivered, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, DirectoryServerSyncRunTest, testing::ValuesIn(kRunEndRows),
                         rowName<RunEndRow>);

} // namespace
