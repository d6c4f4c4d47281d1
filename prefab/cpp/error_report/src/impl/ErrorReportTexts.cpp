/*
 * Holds the wording of the crash dialog in English, German, French, Russian and Chinese. Each
 * accessor builds its table of language codes through one helper on the first call and hands out a
 * reference to that same object from then on. Nothing is chosen by language here; the caller gets
 * the whole table. A new text needs an accessor here and its declaration in the class.
 */
#include "impl/ErrorReportTexts.h"

namespace error_report_impl {

namespace {

// Codes 2, 4, 7 and 8 are kept without texts and code 5 has none: they show the English ones.
LocalizedText texts(const char *english, const char *german, const char *french, const char *russian,
                    const char *chinese)
{
    // The parameters start with English, but the table has German at code 0 and English at code 1.
    // All five parameters have the same type, so two swapped arguments still compile and show up
    // only as the wrong language on screen. fromUtf8 relies on the literals reaching the program
    // as UTF-8.
    return LocalizedText({{0, QString::fromUtf8(german)}, {1, QString::fromUtf8(english)}, {2, QString()},
                          {3, QString::fromUtf8(french)}, {4, QString()}, {6, QString::fromUtf8(russian)},
                          {7, QString()}, {8, QString()}, {9, QString::fromUtf8(chinese)}});
}

} // namespace

const LocalizedText &ErrorReportTexts::fatalError()
{
    // A function-local static is built once, on the first call, even when several threads make
    // that call together. The returned reference stays valid until static objects are destroyed at
    // exit.
    static const LocalizedText text = texts("Fatal Error",
                                            "Fataler Fehler",
                                            "Erreur fatale",
                                            "Фатальная ошибка",
                                            "致命错误");
    return text;
}

const LocalizedText &ErrorReportTexts::headerHeading()
{
    // The dialog's header puts this text inside an HTML heading, and the note below into a
    // paragraph, so a "<" or "&" added to a translation could be read as markup.
    static const LocalizedText text = texts("Technical information that will be sent to us:",
                                            "Technische Informationen, die an uns gesendet werden:",
                                            "Informations techniques qui nous seront envoyées:",
                                            "Техническая информация, которая будет отправлена нам:",
                                            "将发送给我们的技术信息：");
    return text;
}

const LocalizedText &ErrorReportTexts::headerNote()
{
    static const LocalizedText text = texts("Leave this field blank if you don't want to send this information to us",
                                            "Lassen Sie dieses Feld leer, wenn Sie diese Informationen nicht an uns senden wollen",
                                            "Laissez ce champ vide si vous ne souhaitez pas nous envoyer ces informations",
                                            "Оставьте это поле пустым, если вы не хотите отправлять нам эту информацию",
                                            "如果您不想将此信息发送给我们，请将此字段留空");
    return text;
}

const LocalizedText &ErrorReportTexts::saveAs()
{
    static const LocalizedText text = texts("Save as...",
                                            "Speichern als...",
                                            "Enregistrer sous...",
                                            "Сохранить как...",
                                            "另存为...");
    return text;
}

const LocalizedText &ErrorReportTexts::copyToClipboard()
{
    static const LocalizedText text = texts("Copy to Clipboard",
                                            "In die Zwischenablage kopieren",
                                            "Copier dans le presse-papier",
                                            "Копировать в буфер обмена",
                                            "复制到剪贴板");
    return text;
}

const LocalizedText &ErrorReportTexts::saveErrorReport()
{
    static const LocalizedText text = texts("Save Error Report",
                                            "Fehlerbericht speichern",
                                            "Enregistrer le rapport d'erreur",
                                            "Сохранить отчет об ошибке",
                                            "保存错误报告");
    return text;
}

const LocalizedText &ErrorReportTexts::textFiles()
{
    // Only the name of the file filter; the patterns are added by the user of the text, which ends
    // up as "Text Files (*.log *.txt)".
    static const LocalizedText text = texts("Text Files",
                                            "Textdateien",
                                            "Fichiers texte",
                                            "Текстовые файлы",
                                            "文本文件");
    return text;
}

} // namespace error_report_impl
