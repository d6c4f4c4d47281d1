/*
 * Checks the caching of server properties in front of a mocked DAO, whose expected call counts
 * show which requests get past the cache. A find puts its answer into a hash under the type, and a
 * later find of that type is served from there. An insert or update goes to the DAO and, if it
 * succeeds, empties the whole hash. toString() gives the number of entries, so the tests can watch
 * the hash without changing it.
 */
#include "storage_cache/ServerPropertyCache.h"

#include "MockServerPropertyDao.h"
#include "StorageException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using storage_cache_impl::ServerPropertyCache;
using testing::Return;
using testing::StrictMock;
using testing::Throw;

namespace {

class ServerPropertyCacheTest : public testing::Test
{
protected:
    // Declared before the cache, which takes its address, so it is built first and destroyed last.
    // Being strict, it fails the test on a DAO call that has no expectation.
    StrictMock<MockServerPropertyDao> dao;
    ServerPropertyCache cache{&dao};
};

const ServerProperty kServerIdProperty = ServerProperty::fromTorvexServerId("server-1");

TEST_F(ServerPropertyCacheTest, EachTypeIsReadOnceNullAnswersIncluded)
{
    EXPECT_CALL(dao, findServerPropertyByServerPropertyType(ServerPropertyType(ServerPropertyType::TorvexServerId)))
        .WillOnce(Return(kServerIdProperty));
    EXPECT_CALL(dao, findServerPropertyByServerPropertyType(ServerPropertyType(ServerPropertyType::SmtpServerOptions)))
        .WillOnce(Return(ServerProperty()));
    // The second pass has to be answered from the hash, since each WillOnce permits a single DAO
    // call. The null answer is kept as well, which makes two entries.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cache.findServerPropertyByServerPropertyType(ServerPropertyType::TorvexServerId), kServerIdProperty);
        EXPECT_TRUE(cache.findServerPropertyByServerPropertyType(ServerPropertyType::SmtpServerOptions).isNull());
    }
    EXPECT_EQ(cache.toString(), "ServerPropertyCache[m_hash.size()=2]");
    cache.clear();
    EXPECT_EQ(cache.toString(), "ServerPropertyCache[m_hash.size()=0]");
}

TEST_F(ServerPropertyCacheTest, InsertAndUpdateOfAnyTypeForgetEveryType)
{
    const ServerPropertyType serverId = ServerPropertyType::TorvexServerId;
    const ServerPropertyType smtp = ServerPropertyType::SmtpServerOptions;
    // Three reads per type: for the first readBoth(), after the insert and after the update. The
    // fourth readBoth() finds both types in the hash. The written property is a server id, yet the
    // SMTP options are read again too.
    EXPECT_CALL(dao, findServerPropertyByServerPropertyType(serverId)).Times(3).WillRepeatedly(Return(kServerIdProperty));
    EXPECT_CALL(dao, findServerPropertyByServerPropertyType(smtp)).Times(3).WillRepeatedly(Return(ServerProperty()));
    const ServerProperty other = ServerProperty::fromTorvexServerId("other");
    EXPECT_CALL(dao, insertServerProperty(other));
    EXPECT_CALL(dao, updateServerProperty(other));

    const auto readBoth = [&] {
        cache.findServerPropertyByServerPropertyType(serverId);
        cache.findServerPropertyByServerPropertyType(smtp);
    };
    readBoth();
    cache.insertServerProperty(other);
    EXPECT_EQ(cache.toString(), "ServerPropertyCache[m_hash.size()=0]");
    readBoth();
    cache.updateServerProperty(other);
    readBoth();
    readBoth();
}

TEST_F(ServerPropertyCacheTest, FailuresLeaveTheHashAsItWas)
{
    const ServerPropertyType serverId = ServerPropertyType::TorvexServerId;
    EXPECT_CALL(dao, findServerPropertyByServerPropertyType(serverId)).WillOnce(Return(kServerIdProperty));
    EXPECT_CALL(dao, findServerPropertyByServerPropertyType(ServerPropertyType(ServerPropertyType::DirectoryServerOptions)))
        .WillOnce(Throw(StorageException("here", "busy")));
    EXPECT_CALL(dao, updateServerProperty(kServerIdProperty)).WillOnce(Throw(StorageException("here", "busy")));

    cache.findServerPropertyByServerPropertyType(serverId);
    EXPECT_THROW(cache.findServerPropertyByServerPropertyType(ServerPropertyType::DirectoryServerOptions),
                 StorageException);
    // A throwing update must not clear the hash, and the failed find before it must not add an
    // entry. The server id therefore stays as the single entry and the last find needs no second
    // DAO call.
    EXPECT_THROW(cache.updateServerProperty(kServerIdProperty), StorageException);
    EXPECT_EQ(cache.toString(), "ServerPropertyCache[m_hash.size()=1]");
    EXPECT_EQ(cache.findServerPropertyByServerPropertyType(serverId), kServerIdProperty);
}

} // namespace
