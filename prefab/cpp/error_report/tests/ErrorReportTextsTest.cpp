/*
 * Checks the text tables of the error report against literal translations in five languages. Each
 * row holds a getter for one table and the strings expected from it, and both parameterised tests
 * run on every row. One test asks for the codes that have a text of their own, the other for codes
 * that must fall back to English and for the process's language. A new table needs just a new row.
 */
#include "impl/ErrorReportTexts.h"

#include "QtPrinters.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

using error_report_impl::ErrorReportTexts;

// One table and its expected texts. The getter is stored as a function pointer, so the table is
// fetched when the test runs and not when the rows are registered.
struct TextsCase
{
    std::string name;
    const LocalizedText &(*table)();
    const char *english;
    const char *german;
    const char *french;
    const char *russian;
    const char *chinese;
};

class ErrorReportTextsTest : public testing::TestWithParam<TextsCase>
{
};

TEST_P(ErrorReportTextsTest, OwnTextsOfTheFiveLanguages)
{
    const LocalizedText &text = GetParam().table();
    // The languages are addressed by number: 0 is German, 1 English, 3 French, 6 Russian and 9
    // Chinese. The literals are decoded as UTF-8, so this source has to stay in that encoding.
    EXPECT_EQ(text.text(0), QString::fromUtf8(GetParam().german));
    EXPECT_EQ(text.text(1), QString::fromUtf8(GetParam().english));
    EXPECT_EQ(text.text(3), QString::fromUtf8(GetParam().french));
    EXPECT_EQ(text.text(6), QString::fromUtf8(GetParam().russian));
    EXPECT_EQ(text.text(9), QString::fromUtf8(GetParam().chinese));
}

TEST_P(ErrorReportTextsTest, OtherCodesShowEnglish)
{
    const LocalizedText &text = GetParam().table();
    // These codes are the gaps between the five known ones, plus 42, which lies past the highest
    // of them.
    for (const int code : {2, 4, 5, 7, 8, 42})
        EXPECT_EQ(text.text(code), QString::fromUtf8(GetParam().english)) << "code " << code;
    // Without a code the lookup depends on process-wide state, so this check holds only while the
    // test process runs in English.
    EXPECT_EQ(text.text(), QString::fromUtf8(GetParam().english)) << "the process's language is English";
}

// The generator passed last names the tests. GoogleTest needs those names to be unique within the
// suite and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Tables, ErrorReportTextsTest,
    testing::Values(
        TextsCase{"FatalError",
                  &ErrorReportTexts::fatalError,
                  "Fatal Error",
                  "Fataler Fehler",
                  "Erreur fatale",
                  "Фатальная ошибка",
                  "致命错误"},
        TextsCase{"HeaderHeading",
                  &ErrorReportTexts::headerHeading,
                  "Technical information that will be sent to us:",
                  "Technische Informationen, die an uns gesendet werden:",
                  "Informations techniques qui nous seront envoyées:",
                  "Техническая информация, которая будет отправлена нам:",
                  "将发送给我们的技术信息："},
        TextsCase{"HeaderNote",
                  &ErrorReportTexts::headerNote,
                  "Leave this field blank if you don't want to send this information to us",
                  "Lassen Sie dieses Feld leer, wenn Sie diese Informationen nicht an uns senden wollen",
                  "Laissez ce champ vide si vous ne souhaitez pas nous envoyer ces informations",
                  "Оставьте это поле пустым, если вы не хотите отправлять нам эту информацию",
                  "如果您不想将此信息发送给我们，请将此字段留空"},
        TextsCase{"SaveAs",
                  &ErrorReportTexts::saveAs,
                  "Save as...",
                  "Speichern als...",
                  "Enregistrer sous...",
                  "Сохранить как...",
                  "另存为..."},
        TextsCase{"CopyToClipboard",
                  &ErrorReportTexts::copyToClipboard,
                  "Copy to Clipboard",
                  "In die Zwischenablage kopieren",
                  "Copier dans le presse-papier",
                  "Копировать в буфер обмена",
                  "复制到剪贴板"},
        TextsCase{"SaveErrorReport",
                  &ErrorReportTexts::saveErrorReport,
                  "Save Error Report",
                  "Fehlerbericht speichern",
                  "Enregistrer le rapport d'erreur",
                  "Сохранить отчет об ошибке",
                  "保存错误报告"},
        TextsCase{"TextFiles",
                  &ErrorReportTexts::textFiles,
                  "Text Files",
                  "Textdateien",
                  "Fichiers texte",
                  "Текстовые файлы",
                  "文本文件"}),
    rowName<TextsCase>);

} // namespace
