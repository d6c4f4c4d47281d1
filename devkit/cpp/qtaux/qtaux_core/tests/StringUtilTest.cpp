/*
 * Checks three text helpers: taking the class name out of a method name or GCC signature,
 * splitting text into lines, and replacing single characters. Each class name row runs twice, once
 * for the short and once for the full name, with a new LogCapture for each run to tell whether the
 * input was reported. Names without a class give an empty string and one critical message.
 */
#include "prime/StringUtil.h"

#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

struct ClassNameCase
{
    const char *name;
    const char *fullMethodName;
    const char *shortClassName;
    const char *fullClassName;
    const char *critical; // expected critical entry, or nullptr when none is written
};

class ClassNameFromFullMethodNameTest : public testing::TestWithParam<ClassNameCase>
{
};

TEST_P(ClassNameFromFullMethodNameTest, ShortName)
{
    const ClassNameCase &row = GetParam();
    LogCapture capture;
    EXPECT_EQ(StringUtil::shortClassNameFromFullMethodName(QString::fromUtf8(row.fullMethodName)),
              QString::fromUtf8(row.shortClassName));
    if (row.critical)
        EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QString::fromUtf8(row.critical)});
    else
        EXPECT_EQ(capture.count(), 0);
}

TEST_P(ClassNameFromFullMethodNameTest, FullName)
{
    const ClassNameCase &row = GetParam();
    LogCapture capture;
    EXPECT_EQ(StringUtil::fullClassNameFromFullMethodName(QString::fromUtf8(row.fullMethodName)),
              QString::fromUtf8(row.fullClassName));
    if (row.critical)
        EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QString::fromUtf8(row.critical)});
    else
        EXPECT_EQ(capture.count(), 0);
}

// The name is cut at ::, empty parts drop out and the last part is the method: a::::b::c leaves a,
// b and c, so the short name is b and the full one a::b. Fewer than two parts, as in ::toString,
// is an error. In GCC signatures the return type, parameters, template arguments and trailing
// notes are ignored, and a lambda counts towards the class of the method around it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassNameFromFullMethodNameTest,
    testing::Values(
        ClassNameCase{"ClassAndMethod", "HostPort::toString", "HostPort", "HostPort", nullptr},
        ClassNameCase{"NamespaceIsDroppedFromShortName", "client_server_protocol::LoginRequest::toString",
                      "LoginRequest", "client_server_protocol::LoginRequest", nullptr},
        ClassNameCase{"ImplNamespace", "attachment_file_storage_impl::AttachmentFileStorageImpl::instance",
                      "AttachmentFileStorageImpl", "attachment_file_storage_impl::AttachmentFileStorageImpl", nullptr},
        ClassNameCase{"DoubledSeparatorsDisappear", "a::::b::c", "b", "a::b", nullptr},
        ClassNameCase{"LeadingSeparatorDisappears", "::Sample::run", "Sample", "Sample", nullptr},
        ClassNameCase{"SeparatorIsCaseAndCharacterExact", "a:b::c", "a:b", "a:b", nullptr},
        ClassNameCase{"GccConstMethodSignature", "QString ns::HostPort::toString() const", "HostPort", "ns::HostPort",
                      nullptr},
        ClassNameCase{"GccStaticSignature", "static ns::Registry* ns::Registry::instance()", "Registry", "ns::Registry",
                      nullptr},
        ClassNameCase{"GccConstructorOfClassTemplate", "ns::Box<T>::Box() [with T = int]", "Box", "ns::Box", nullptr},
        ClassNameCase{"GccLambdaSignature", "ns::HostPort::toString() const::<lambda(int)>", "HostPort", "ns::HostPort",
                      nullptr},
        ClassNameCase{"GccFreeFunctionHasNoClass", "void freeFunction(int)", "", "",
                      "Wrong fullMethodName: \"void freeFunction(int)\""},
        ClassNameCase{"EmptyInput", "", "", "", "fullMethodName is empty"},
        ClassNameCase{"NoSeparator", "toString", "", "", "Wrong fullMethodName: \"toString\""},
        ClassNameCase{"OnlyLeadingSeparator", "::toString", "", "", "Wrong fullMethodName: \"::toString\""},
        ClassNameCase{"OnlySeparators", "::::", "", "", "Wrong fullMethodName: \"::::\""}),
    rowName<ClassNameCase>);

struct SplitLinesCase
{
    const char *name;
    const char *text;
    QStringList lines;
};

class SplitLinesTest : public testing::TestWithParam<SplitLinesCase>
{
};

TEST_P(SplitLinesTest, Lines)
{
    EXPECT_EQ(StringUtil::splitLines(QString::fromUtf8(GetParam().text)), GetParam().lines);
}

// A break is CR LF taken together, or a CR or LF by itself. A text with n breaks gives n + 1
// lines, so a trailing break adds an empty last line. In "a\n\r\nb" the breaks are LF and CR LF,
// which gives three lines; counting that CR separately would give four.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLinesTest,
    testing::Values(SplitLinesCase{"EmptyTextIsOneEmptyLine", "", {""}},
                    SplitLinesCase{"NoBreak", "abc", {"abc"}},
                    SplitLinesCase{"MixedBreaksAndTrailingBreak", "a\r\nb\rc\n", {"a", "b", "c", ""}},
                    SplitLinesCase{"LoneCarriageReturnBeforeCrLf", "a\n\r\nb", {"a", "", "b"}},
                    SplitLinesCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                    SplitLinesCase{"EmptyLinesKept", "\n\n", {"", "", ""}}),
    rowName<SplitLinesCase>);

// In the second check % becomes %% and & becomes &%, which gives %%&%. Replacing & in the whole
// text first and % afterwards would give %%&%% instead, as the % just added would be doubled too.
TEST(StringUtilTest, ReplacesListedCharactersInOnePass)
{
    EXPECT_EQ(StringUtil::replaceCharacters("a&b<c\\d", {{u'&', "&amp;"}, {u'<', "&lt;"}, {u'\\', "\\\\"}}),
              "a&amp;b&lt;c\\\\d");
    // A replacement holding a listed character is not replaced again.
    EXPECT_EQ(StringUtil::replaceCharacters("%&", {{u'%', "%%"}, {u'&', "&%"}}), "%%&%");
    EXPECT_EQ(StringUtil::replaceCharacters("", {{u'a', "b"}}), "");
    // An empty table leaves the text as it is, characters outside ASCII included.
    EXPECT_EQ(StringUtil::replaceCharacters(QString::fromUtf8("ü&"), {}), QString::fromUtf8("ü&"));
}

} // namespace
