/*
 * Checks which requests Response::create can answer with an error response, and that the response
 * has the right type, request id and error. A fixed set of request types divides the protocol in
 * two: listed types must get their response if its class is registered, and the remaining types
 * must get a null pointer without any logging. AnyRequest stands in for the real request classes,
 * so a type can be tried without building its actual message.
 */
#include "core/MessageClassRegistry.h"
#include "core/Request.h"
#include "core/Response.h"
#include "serialization/ArgList.h"

#include "LogCapture.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// Response::create looks at nothing but the type and the id of the request.
class AnyRequest final : public Request
{
public:
    AnyRequest(NetworkMessageType type, qint32 requestId) : Request(type, requestId) {}
    ArgList toArgs() const override { return headArgs(); }
    QString toString() const override { return QStringLiteral("AnyRequest"); }
};

// Adding a request that is answered by an error response means extending this set and the count
// checked below. Otherwise the type falls into the group that must get nothing, and that test
// fails.
const QSet<qint16> &requestsAnsweredByAnErrorResponse()
{
    // Being local and static, the set is built on the first call and then shared.
    static const QSet<qint16> types = {1,   3,   7,   9,   74,  78,  137, 157, 159, 172, 174, 176, 178, 180, 182,
                                       184, 186, 188, 190, 192, 194, 198, 200, 202, 210, 214, 216, 218, 223, 225,
                                       227, 229, 232, 234, 238, 241, 245, 248, 251, 254, 259, 261, 264, 266, 268,
                                       270, 272, 274, 276, 278, 280, 282, 284, 288, 295, 298, 300, 302, 308, 372};
    return types;
}

// A response has the number after its request, for example 74 gives 75. InitConnectionRequest is
// the exception and is named explicitly. The sum is an int after promotion, hence the cast back to
// qint16.
qint16 responseTypeOf(qint16 requestType)
{
    return requestType == NetworkMessageType::InitConnectionRequest ? qint16(NetworkMessageType::InitConnectionResponse)
                                                                    : qint16(requestType + 1);
}

TEST(ResponseCreateTest, EveryListedRequestWithARegisteredResponseGetsThatResponse)
{
    // A QSet drops duplicates, so a number typed twice in place of another shows up as a size
    // below 60.
    ASSERT_EQ(requestsAnsweredByAnErrorResponse().size(), 60);
    const ResponseError error = ResponseError::commonError(QStringLiteral("Permission denied"));
    for (const qint16 requestType : requestsAnsweredByAnErrorResponse()) {
        const NetworkMessageType responseType(responseTypeOf(requestType));
        // A response class missing from the registry is passed over, not failed, so a pass says
        // nothing about that type.
        if (!MessageClassRegistry::protocol().find(responseType))
            continue; // its family has not joined yet
        const QSharedPointer<Response> response = Response::create(AnyRequest(NetworkMessageType(requestType), 9), error);
        // This must be an ASSERT, because the lines below dereference the pointer.
        ASSERT_FALSE(response.isNull()) << responseType.name().toStdString();
        EXPECT_EQ(response->type(), responseType);
        // This asks the message whether it is null; the check above asked the pointer.
        EXPECT_FALSE(response->isNull());
        EXPECT_EQ(response->requestId(), 9);
        EXPECT_EQ(response->error(), error);
    }
}

TEST(ResponseCreateTest, EveryOtherTypeGetsNothingWithoutALogLine)
{
    // The capture has to exist before the first call, since it must see what the whole loop logs.
    // Being asked about an unlisted type is a normal case and must stay silent at every level.
    LogCapture log;
    for (const NetworkMessageType type : NetworkMessageType::allValues()) {
        if (!requestsAnsweredByAnErrorResponse().contains(type.value())) {
            EXPECT_TRUE(Response::create(AnyRequest(type, 1), ResponseError()).isNull()) << type.name().toStdString();
        }
    }
    EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
}

// Compares the complete debug text, which covers class, id 77, code and error text at once.
TEST(ResponseCreateTest, LogoutIsAnsweredWithTheGivenError)
{
    const QSharedPointer<Response> response =
        Response::create(AnyRequest(NetworkMessageType::LogoutRequest, 77), ResponseError::commonError("No"));
    ASSERT_FALSE(response.isNull());
    EXPECT_EQ(response->toString(),
              "LogoutResponse[requestId()=77, error()=ResponseError[m_errorCode.name()=CommonError, m_errorText=No]]");
}

} // namespace
