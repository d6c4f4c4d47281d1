/*
 * Checks how the SystemInfo readers turn a proc-style folder into CPU, memory and process records.
 * The fixture gives a test an empty temporary folder to fill with made-up files and a log capture,
 * so both the returned record and the logged messages can be checked. A default-constructed record
 * is the expected answer wherever a reading fails. The last test leaves the fixture aside and
 * reads the running machine, where only bounds and a few known facts can be checked.
 */
#include "SystemInfo.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class SystemInfoProcTreeTest : public testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a folder that
    // could not be made.
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    void makeFile(const QString &relative, const QByteArray &bytes)
    {
        // The file's folders are made first, so "100/comm" works in an empty root. A failed ASSERT
        // leaves only this helper: the test is marked failed, but its body goes on.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(m_root.filePath(relative)).absolutePath()));
        ASSERT_TRUE(writeFile(m_root.filePath(relative), bytes));
    }

    QTemporaryDir m_root;
    LogCapture m_log;
};

struct CpuInfoCase
{
    const char *name;
    const char *cpuInfo; // null: no file
    const char *processorName; // null: the error record
};

class SystemInfoCpuTest : public SystemInfoProcTreeTest, public testing::WithParamInterface<CpuInfoCase>
{
};

TEST_P(SystemInfoCpuTest, TakesTheFirstModelName)
{
    const CpuInfoCase &row = GetParam();
    // Null leaves the file out, while "" writes an empty one; the rows NoFile and EmptyFile keep
    // the two apart.
    if (row.cpuInfo)
        makeFile("cpuinfo", row.cpuInfo);
    const SystemInfo::CpuInfo info = SystemInfo::cpuInfoFromProcTree(m_root.path());
    if (row.processorName)
        EXPECT_EQ(info, (SystemInfo::CpuInfo{false, row.processorName, false}));
    else
        EXPECT_EQ(info, SystemInfo::CpuInfo());
    // A missing model name gives the error record without a log message, unlike the memory and
    // process failures below.
    EXPECT_EQ(m_log.count(), 0);
}

// The name runs from the first colon to the line's end, trimmed, so "AMD EPYC: 7B13 " keeps its
// inner colon and loses its last blank. The key must be "model name" as a whole.
INSTANTIATE_TEST_SUITE_P(
    Files, SystemInfoCpuTest,
    testing::Values(
        CpuInfoCase{"TwoProcessors",
                    "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\n\n"
                    "processor\t: 1\nmodel name\t: Second Name\n",
                    "Intel(R) Xeon(R) CPU @ 2.20GHz"},
        CpuInfoCase{"ColonInTheName", "model name\t: AMD EPYC: 7B13 \n", "AMD EPYC: 7B13"},
        CpuInfoCase{"NoTrailingLineBreak", "model name : Short", "Short"},
        CpuInfoCase{"OtherKeysOnly", "processor\t: 0\nBogoMIPS\t: 50.00\nCPU implementer\t: 0x41\n", nullptr},
        CpuInfoCase{"ModelNameInsideAnotherKey", "cpu model name extra\t: no\n", nullptr},
        CpuInfoCase{"EmptyFile", "", nullptr},
        CpuInfoCase{"NoFile", nullptr, nullptr}),
    rowName<CpuInfoCase>);

TEST_F(SystemInfoProcTreeTest, MemoryComesFromMemInfoAndStatm)
{
    makeFile("meminfo", "MemTotal:       16384 kB\nMemFree:         1000 kB\nMemAvailable:    8192 kB\n");
    makeFile("self/statm", "1000 25 10 1 0 50 0\n");
    // The kB figures become bytes, 16384 * 1024 = 16777216. Free memory is MemAvailable, not
    // MemFree, and the working set is statm's second field in pages: 25 pages of 4096 bytes would
    // be 102400.
    EXPECT_EQ(SystemInfo::memoryInfoFromProcTree(m_root.path()),
              (SystemInfo::MemoryInfo{false, 16384 * 1024, 8192 * 1024, 25 * quint64(sysconf(_SC_PAGESIZE))}));
}

TEST_F(SystemInfoProcTreeTest, UnreadableMemoryIsTheErrorRecord)
{
    makeFile("meminfo", "MemTotal:       16384 kB\n");
    // MemAvailable and self/statm are both absent. The total that could be read is not handed out
    // either: the record is complete or it is the error record.
    EXPECT_EQ(SystemInfo::memoryInfoFromProcTree(m_root.path()), SystemInfo::MemoryInfo());
    EXPECT_EQ(m_log.texts(QtCriticalMsg), QStringList{"Error on GlobalMemoryStatusEx call"});
}

TEST_F(SystemInfoProcTreeTest, ListsTheCommNamesInProcessIdOrder)
{
    // The ids are made out of order and differ in length: sorted as text, 100 and 1000 would come
    // before 42 and 9. Both "bash" entries must stay in the list.
    makeFile("100/comm", "bash\n");
    makeFile("9/comm", "systemd\n");
    makeFile("42/comm", "bash\n");
    makeFile("1000/comm", "name with blanks\n");
    // A process may end between the listing and the reading of its name, so a folder without comm
    // is passed over without a log message.
    makeFile("7/status", "a process that ended: no comm\n");
    makeFile("self/comm", "not a process folder\n");
    makeFile("sys/comm", "neither\n");
    const SystemInfo::ProcessList list = SystemInfo::processListFromProcTree(m_root.path());
    EXPECT_EQ(list, (SystemInfo::ProcessList{false, QSysInfo::prettyProductName(),
                                             {"systemd", "bash", "bash", "name with blanks"}}));
    EXPECT_EQ(m_log.count(), 0);
}

TEST_F(SystemInfoProcTreeTest, AMissingTreeIsTheErrorRecord)
{
    EXPECT_EQ(SystemInfo::processListFromProcTree(m_root.filePath("missing")), SystemInfo::ProcessList());
    EXPECT_EQ(m_log.texts(QtCriticalMsg), QStringList{"Error on CreateToolhelp32Snapshot call"});
}

TEST(SystemInfoTest, ReadsThisMachine)
{
    LogCapture log;
    const SystemInfo::CpuInfo cpu = SystemInfo::cpuInfo();
#if defined(__x86_64__) || defined(__i386__)
    // Other architectures may have no "model name" line, as in the row OtherKeysOnly, so only x86
    // is held to a name.
    EXPECT_FALSE(cpu.isError);
    EXPECT_FALSE(cpu.name.isEmpty());
#endif
    EXPECT_FALSE(cpu.isProcessBinaryTranslated);

    const SystemInfo::MemoryInfo memory = SystemInfo::memoryInfo();
    EXPECT_FALSE(memory.isError);
    EXPECT_GT(memory.totalPhysicalBytes, 0u);
    EXPECT_LE(memory.freePhysicalBytes, memory.totalPhysicalBytes);
    EXPECT_GT(memory.workingSetBytes, 0u);

    const SystemInfo::ProcessList first = SystemInfo::processList();
    const SystemInfo::ProcessList second = SystemInfo::processList();
    EXPECT_FALSE(first.isError);
    EXPECT_EQ(first.productName, QSysInfo::prettyProductName());
    // The kernel keeps the first 15 bytes of the executable's name.
    const QString ownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15);
    // The test's own process is surely running, which makes it the one name that can be expected
    // on any machine.
    EXPECT_TRUE(first.processNames.contains(ownName)) << ownName.toStdString();
    EXPECT_TRUE(second.processNames.contains(ownName));
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
}

} // namespace
