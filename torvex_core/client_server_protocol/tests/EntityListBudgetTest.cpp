/*
 * Checks that each list writer stops at a byte budget and writes the longest run of leading
 * elements that fits. Every kind of list is wrapped in a ListKind, whose write function builds
 * elements of requested sizes, serialises them and reads the result back. The first suite crosses
 * all kinds with a table of budgets and compares counts and exact sizes. The second leaves the
 * budget out to test the default one.
 */
#include "impl/AttachmentSerializer.h"
#include "impl/ListByteBudget.h"
#include "impl/RoomSerializer.h"
#include "impl/TextMessageSerializer.h"
#include "impl/UserSerializer.h"
#include "impl/UserSessionInfoSerializer.h"
#include "values/UserToImport.h"

#include "EntitySerializerTestSupport.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

using namespace client_server_protocol;
using namespace client_server_protocol_impl;
using namespace entity_samples;

namespace {

// One kind of list writer over elements whose entity forms have the sizes asked for (0: a null element).
struct ListKind
{
    std::string name;
    // Writes the list of elements of those form sizes, with the budget when one is given (else the writer's
    // default), and gives the bytes, the count written and how many elements the bytes read back as.
    std::function<QByteArray(const QList<int> &formSizes, std::optional<int> budget, int *writtenCount,
                             int *readBackCount)>
        write;
};

// The text field padded so that the entity form of makeWith(text) is formSize bytes long.
template <typename MakeWith, typename FormOf>
auto sized(int formSize, MakeWith makeWith, FormOf formOf)
{
    // Measures the form with an empty text and makes up the difference with one letter per missing
    // byte. If the empty form took 60 bytes, a size of 1000 would need 940 letters. This relies on
    // an ASCII letter costing one byte and on the other fields keeping their size as the text
    // grows.
    const qsizetype emptyFormSize = formOf(makeWith(QString())).size();
    // A smaller size cannot be reached by padding, as the letter count would be negative.
    EXPECT_GE(formSize, emptyFormSize);
    const auto entity = makeWith(QString(formSize - emptyFormSize, QLatin1Char('x')));
    // Confirms the padding assumption for each serialiser, since the expected list sizes are
    // computed from the requested ones.
    EXPECT_EQ(formOf(entity).size(), formSize);
    return entity;
}

// Hides the element and container types behind a std::function, so that different lists fit into
// one table. The form argument supplies one() for an element, list() for writing with or without a
// budget, and read().
template <typename Container, typename Element, typename Form>
ListKind listKind(const std::string &name, std::function<Element(int index, const QString &text)> make, Form form)
{
    ListKind kind;
    kind.name = name;
    // Captures by value because the stored function outlives this call and its parameters.
    kind.write = [make, form](const QList<int> &formSizes, std::optional<int> budget, int *writtenCount,
                              int *readBackCount) {
        QList<Element> elements;
        for (int i = 0; i < formSizes.size(); ++i) {
            // Size 0 stands for a default-constructed element, whose form is empty. The others
            // receive i + 1, so the ids start at 1 and differ within a list.
            if (formSizes[i] == 0)
                elements.append(Element());
            else
                elements.append(sized(
                    formSizes[i], [&](const QString &text) { return make(i + 1, text); },
                    [&](const Element &element) { return form.one(element); }));
        }
        const Container container(elements);
        // Without a budget the shorter overload runs and writtenCount is left untouched, which is
        // why a caller may then pass a null pointer.
        const QByteArray bytes =
            budget.has_value() ? form.list(container, *budget, writtenCount) : form.list(container);
        Container readBack;
        // A list cut short by its budget must still be readable as a complete, shorter list.
        EXPECT_TRUE(form.read(bytes, &readBack));
        *readBackCount = int(readBack.size());
        return bytes;
    };
    return kind;
}

// Adapters that give each serialiser the same shape for the table.
template <typename Serializer, typename Element, typename Container>
struct SerializerForm
{
    QByteArray one(const Element &element) const { return Serializer::toByteArray(element); }
    QByteArray list(const Container &container, int budget, int *writtenCount) const
    {
        return Serializer::toByteArray(container, budget, writtenCount);
    }
    QByteArray list(const Container &container) const { return Serializer::toByteArray(container); }
    bool read(const QByteArray &bytes, Container *container) const
    {
        return Serializer::fromByteArray(bytes, container);
    }
};

// Needed beside the template because here the byte functions belong to the record type itself: a
// member for one record and static functions for a list.
struct UserToImportListForm
{
    QByteArray one(const UserToImport &record) const { return record.toByteArray(); }
    QByteArray list(const QList<UserToImport> &records, int budget, int *writtenCount) const
    {
        return UserToImport::toByteArray(records, budget, writtenCount);
    }
    QByteArray list(const QList<UserToImport> &records) const { return UserToImport::toByteArray(records); }
    bool read(const QByteArray &bytes, QList<UserToImport> *records) const
    {
        return UserToImport::fromByteArray(bytes, records);
    }
};

// Each maker puts the padding into a text field of its element. Sessions take it as their hash,
// converted to UTF-8, and both sessions and import records ignore the index.
std::vector<ListKind> listKinds()
{
    return {
        listKind<TextMessageSet, TextMessage>(
            "TextMessageSet", [](int index, const QString &text) { return textMessage(index, text); },
            SerializerForm<TextMessageSerializer, TextMessage, TextMessageSet>()),
        listKind<AttachmentSet, Attachment>(
            "AttachmentSet", [](int index, const QString &text) { return attachment(index, text); },
            SerializerForm<AttachmentSerializer, Attachment, AttachmentSet>()),
        listKind<QList<User>, User>(
            "UserList", [](int index, const QString &text) { return user(index, text); },
            SerializerForm<UserSerializer, User, QList<User>>()),
        listKind<RoomSet, Room>(
            "RoomSet", [](int index, const QString &text) { return room(index, text); },
            SerializerForm<RoomSerializer, Room, RoomSet>()),
        listKind<UserSessionInfoList, UserSessionInfo>(
            "UserSessionInfoList", [](int, const QString &text) { return userSessionInfo(text.toUtf8()); },
            SerializerForm<UserSessionInfoSerializer, UserSessionInfo, UserSessionInfoList>()),
        listKind<QList<UserToImport>, UserToImport>(
            "UserToImportList", [](int, const QString &text) { return userToImport(text); }, UserToImportListForm()),
    };
}

struct BudgetRow
{
    std::string name;
    QList<int> formSizes;
    int budget;
    // With forms of 1000, 2000 and 500 and a budget of 3009, the first costs 1005 and the second
    // would bring the total to 3010, so the count is 1. The third would still fit at 1510 but is
    // not tried.
    int expectedCount;
};

// Each item costs its entity form plus five bytes (tag and 32-bit length): 1005 + 2005 + 505 for the first rows.
const BudgetRow budgetRows[] = {
    {"TotalEqualToBudgetStays", {1000, 2000, 500}, 3010, 2},
    {"OneByteOverCutsAndNoLaterElementIsTried", {1000, 2000, 500}, 3009, 1},
    {"FirstLargerThanBudgetGivesNothing", {1000, 2000}, 1004, 0},
    {"FirstExactlyAtBudget", {1000}, 1005, 1},
    {"EverythingUnderTheLargestBudget", {1000, 2000, 500}, std::numeric_limits<int>::max(), 3},
    {"NullElementCostsFiveBytes", {0, 1000}, 5, 1},
    {"EmptyListUnderZeroBudget", {}, 0, 0},
    {"NegativeBudgetWritesNothing", {1000}, -1, 0},
};

class EntityListBudgetTest : public testing::TestWithParam<std::tuple<ListKind, BudgetRow>>
{
};

TEST_P(EntityListBudgetTest, WritesTheLongestLeadingRunThatFits)
{
    const auto &[kind, row] = GetParam();
    // Both counts start at -1 so that a writer that never sets them cannot pass the rows expecting
    // 0.
    int writtenCount = -1;
    int readBackCount = -1;
    const QByteArray bytes = kind.write(row.formSizes, row.budget, &writtenCount, &readBackCount);
    EXPECT_EQ(writtenCount, row.expectedCount);
    EXPECT_EQ(readBackCount, row.expectedCount);
    // The sum has no term for a list header: two elements of 1000 and 2000 give exactly 3010
    // bytes, and a list with nothing written gives zero bytes.
    qsizetype expectedSize = 0;
    for (int i = 0; i < row.expectedCount; ++i)
        expectedSize += row.formSizes[i] + 5;
    EXPECT_EQ(bytes.size(), expectedSize);
}

// Six kinds and eight rows make 48 tests, named like RoomSet_FirstExactlyAtBudget. The names must
// stay unique and free of spaces and punctuation, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Lists, EntityListBudgetTest,
    testing::Combine(testing::ValuesIn(listKinds()), testing::ValuesIn(budgetRows)),
    [](const testing::TestParamInfo<std::tuple<ListKind, BudgetRow>> &info) {
        return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
    });

class EntityListDefaultBudgetTest : public testing::TestWithParam<ListKind>
{
};

// Three elements of 3 MB would make a list above the largest frame; the default budget keeps two.
TEST_P(EntityListDefaultBudgetTest, KeepsTheListWellUnderAFrame)
{
    int readBackCount = -1;
    // Each element costs 3000005 bytes, so two take 6000010 and three would take 9000015. The
    // expected count of 2 therefore holds only while the default budget is at least the first sum
    // and below the second.
    const QByteArray bytes = GetParam().write({3000000, 3000000, 3000000}, std::nullopt, nullptr, &readBackCount);
    EXPECT_EQ(readBackCount, 2);
    EXPECT_LE(bytes.size(), ListByteBudget::Default);
}

INSTANTIATE_TEST_SUITE_P(Lists, EntityListDefaultBudgetTest, testing::ValuesIn(listKinds()), rowName<EntityListDefaultBudgetTest::ParamType>);

} // namespace
