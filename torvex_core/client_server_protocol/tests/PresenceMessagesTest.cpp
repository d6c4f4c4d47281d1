#include "messages/presence/PresenceStatusesRequest.h"

#include "MessageTableCases.h"

using namespace client_server_protocol;

namespace {

const QList<MessageReadCase> presenceReadCases = {
    {"PresenceOfRequestIdAloneAsksAboutEveryone",
     items([](ArgList &a) { a.addInt32(2); }),
     readAs<PresenceStatusesRequest>(), false, "PresenceStatusesRequest[requestId()=2, m_userIds={}]", {}},
    {"PresenceWithIds",
     items([](ArgList &a) { a.addInt32(2); a.addInt64Vector({15, 12}); }),
     readAs<PresenceStatusesRequest>(), false, "PresenceStatusesRequest[requestId()=2, m_userIds={15, 12}]", {}},
    {"PresenceWithMistypedIdsLogsTheReaderTextAlone",
     items([](ArgList &a) { a.addInt32(2); a.addInt16Vector({15}); }),
     readAs<PresenceStatusesRequest>(), true, "PresenceStatusesRequest[Null]",
     {"\"Cannot read QVector<qint64> by index 1\""}},
    {"PresenceWithMistypedRequestIdLogsTheReaderTextAlone",
     items([](ArgList &a) { a.addInt64(2); }),
     readAs<PresenceStatusesRequest>(), true, "PresenceStatusesRequest[Null]",
     {"\"Cannot read qint32 by index 0\""}},
};

INSTANTIATE_TEST_SUITE_P(Presence, MessageReadTest, testing::ValuesIn(presenceReadCases), MessageReadTest::name);

const QList<MessageTextCase> presenceTextCases = {
    {"NullPresenceRequest", [] { return new PresenceStatusesRequest(); }, "PresenceStatusesRequest[Null]"},
};

INSTANTIATE_TEST_SUITE_P(Presence, MessageTextTest, testing::ValuesIn(presenceTextCases), MessageTextTest::name);

} // namespace
