/*
 * Checks the table that maps a message type to its class, reader, copier and error constructor.
 * Some tests walk the shared MessageClassRegistry::protocol() and compare it with the type names
 * and NetworkMessageType::allValues(). The others fill a local registry, so that refused
 * registrations leave the shared one as it is. Where log lines matter, a LogCapture is declared
 * just before the step under test, so that it holds the lines of that step alone.
 */
#include "core/MessageClassRegistry.h"
#include "core/ProtocolMessageFamilies.h"
#include "messages/connection/LogoutRequest.h"
#include "serialization/ArgList.h"

#include "LogCapture.h"
#include "TestBlobMessage.h"

#include <cxxabi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace client_server_protocol;

namespace {

// Turns the type name from type_info into the qualified C++ name. When demangling fails it gives
// an empty string, which matches no expected name.
QString demangledName(const std::type_info &info)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the owner has to release it with free,
    // not delete.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 ? QString::fromLatin1(name.get()) : QString();
}

TEST(MessageClassRegistryTest, FamiliesRegisterWithoutComplaint)
{
    MessageClassRegistry registry;
    LogCapture log;
    ProtocolMessageFamilies::registerAll(registry);
    EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
    EXPECT_EQ(registry.classes().size(), MessageClassRegistry::protocol().classes().size());
}

TEST(MessageClassRegistryTest, EveryClassIsNamedAfterItsTypeAndCanBeCopied)
{
    // Strictly rising numbers also rule out two entries with the same type, and starting from 0
    // demands that the first one is positive.
    qint16 previous = 0;
    for (const MessageClass &messageClass : MessageClassRegistry::protocol().classes()) {
        const std::string typeName = messageClass.type.name().toStdString();
        EXPECT_EQ(demangledName(*messageClass.classInfo), "client_server_protocol::" + messageClass.type.name());
        EXPECT_NE(messageClass.copy, nullptr) << typeName;
        EXPECT_GT(messageClass.type.value(), previous) << "classes() is in type order";
        previous = messageClass.type.value();
        // Only one direction is checked: a class not named as a response has no error constructor,
        // while a response may have one or not.
        const bool isResponse = messageClass.type.name().endsWith(QLatin1String("Response"));
        if (!isResponse) {
            EXPECT_EQ(messageClass.createWithError, nullptr) << typeName;
        }
    }
}

TEST(MessageClassRegistryTest, ReaderAndErrorConstructorComeFromTheClass)
{
    const MessageClass *request = MessageClassRegistry::protocol().find(NetworkMessageType::LogoutRequest);
    ASSERT_NE(request, nullptr);
    EXPECT_NE(request->read, nullptr);
    EXPECT_EQ(request->createWithError, nullptr);
    const MessageClass *response = MessageClassRegistry::protocol().find(NetworkMessageType::LogoutResponse);
    ASSERT_NE(response, nullptr);
    EXPECT_NE(response->createWithError, nullptr);
}

TEST(MessageClassRegistryTest, TypesOutsideTheClassesFindNothing)
{
    const MessageClassRegistry &registry = MessageClassRegistry::protocol();
    EXPECT_EQ(registry.find(NetworkMessageType::Unknown), nullptr);
    EXPECT_EQ(registry.find(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark), nullptr);
    EXPECT_EQ(registry.find(NetworkMessageType::SetTextMessageReadTimestampsRequest), nullptr);
    // Raw numbers, one negative and one large, must give null too, not some entry near them.
    EXPECT_EQ(registry.find(NetworkMessageType(qint16(-1))), nullptr);
    EXPECT_EQ(registry.find(NetworkMessageType(qint16(30000))), nullptr);
}

TEST(MessageClassRegistryTest, EveryTypeOfTheTableHasItsClass)
{
    // The only numbers without a class: the null type, the compression mark, and the two single-message read
    // time stamp types, which the table names but no peer ever builds.
    const QList<NetworkMessageType> typesWithoutClass{
        NetworkMessageType::Unknown, NetworkMessageType::NetworkMessageWithCompressedArgsDataMark,
        NetworkMessageType::SetTextMessageReadTimestampsRequest,
        NetworkMessageType::SetTextMessageReadTimestampsResponse};
    // Names are gathered first, so that one failure lists all the missing types.
    QStringList unregistered;
    for (const NetworkMessageType type : NetworkMessageType::allValues()) {
        if (!typesWithoutClass.contains(type) && MessageClassRegistry::protocol().find(type) == nullptr)
            unregistered << type.name();
    }
    EXPECT_TRUE(unregistered.isEmpty()) << unregistered.join(' ').toStdString();
    // The loop finds missing classes; the equal counts also catch a class registered for one of
    // the four exceptions or for a type outside allValues().
    EXPECT_EQ(MessageClassRegistry::protocol().classes().size(),
              NetworkMessageType::allValues().size() - typesWithoutClass.size());
}

TEST(MessageClassRegistryTest, SecondClassForATypeIsRefused)
{
    MessageClassRegistry registry;
    registry.add<LogoutRequest>();
    // Capturing starts after the first add, so the one line expected belongs to the second.
    LogCapture log;
    registry.add<TestBlobMessage<NetworkMessageType::LogoutRequest>>();
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Message class registered twice for type \"LogoutRequest\""});
    // The first class keeps the type; the later one is dropped, not swapped in.
    EXPECT_TRUE(*registry.find(NetworkMessageType::LogoutRequest)->classInfo == typeid(LogoutRequest));
}

TEST(MessageClassRegistryTest, ClassWithoutATypeIsRefused)
{
    MessageClassRegistry registry;
    LogCapture log;
    registry.add<TestBlobMessage<NetworkMessageType::Unknown>>();
    registry.add<TestBlobMessage<NetworkMessageType::NetworkMessageWithCompressedArgsDataMark>>();
    EXPECT_EQ(log.count(QtCriticalMsg), 2);
    EXPECT_TRUE(registry.classes().isEmpty());
}

} // namespace
