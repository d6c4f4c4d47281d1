/*
 * Shows a report in an editable text box under a header that can be hidden, with buttons to save
 * or copy it. After construction the text edit holds the report, so both button slots read it back
 * and act on what the user has made of it. Saving proposes a file name from ApplicationLogger in
 * the home directory and writes through QSaveFile, so an existing file is replaced only when the
 * whole write succeeds. A cancelled or failed save leaves the text as it was.
 */
#include "impl/ErrorReportEditWidget.h"

#include "impl/ErrorReportTexts.h"

#include "DpiScaler.h"
#include "Glyphs.h"
#include "MButton.h"
#include "MPalette.h"
#include "application_logger/ApplicationLogger.h"

#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSaveFile>
#include <QTextEdit>
#include <QVBoxLayout>

namespace error_report_impl {

namespace {

// The heading level %1 is used in both the opening and the closing tag, so "3" gives an h3
// element; %4 colours only the note in %3.
const QString headerTemplate = QStringLiteral(
    "<div style='text-align:center;'><h%1 style='margin: 0;'>%2</h%1><p style='margin: 0; color: %4;'>%3</p></div>");

} // namespace

ErrorReportEditWidget::ErrorReportEditWidget(const QString &report, QWidget *parent)
    : QWidget(parent)
    , m_headerLabel(new QLabel(this))
    , m_textEdit(new QTextEdit(this))
    , m_saveButton(new MButton(Glyphs::saveFile(), ErrorReportTexts::saveAs().text(), this))
    , m_copyButton(new MButton(Glyphs::paperClip(), ErrorReportTexts::copyToClipboard().text(), this))
{
    // All four values go into one arg call, which replaces the markers in a single pass, so a
    // percent sign in a translated text is not taken for a marker.
    m_headerLabel->setText(headerTemplate.arg(QStringLiteral("3"), ErrorReportTexts::headerHeading().text(),
                                              ErrorReportTexts::headerNote().text(),
                                              MPalette::forObject(this)->red().name()));

    m_textEdit->setLineWrapMode(QTextEdit::WidgetWidth);
    // The distance is in pixels, so it is measured from the edit's own font: one tab is as wide as
    // four spaces.
    m_textEdit->setTabStopDistance(m_textEdit->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
    // Never as rich text: markup would hide parts of the report, and images would load local files.
    m_textEdit->setPlainText(report);

    m_saveButton->setToolTip(ErrorReportTexts::saveAs().text());
    m_copyButton->setToolTip(ErrorReportTexts::copyToClipboard().text());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiScaler(this).scale(12));
    layout->addWidget(m_headerLabel);
    layout->addWidget(m_textEdit);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setAlignment(Qt::AlignRight);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_copyButton);
    layout->addLayout(buttons);

    connect(m_saveButton, &MButton::clicked, this, &ErrorReportEditWidget::onSaveAsButtonClicked);
    connect(m_copyButton, &MButton::clicked, this, &ErrorReportEditWidget::onCopyToClipboardButtonClicked);
}

void ErrorReportEditWidget::setHeaderVisible(bool visible)
{
    m_headerLabel->setVisible(visible);
}

void ErrorReportEditWidget::onSaveAsButtonClicked()
{
    const QString proposedFile = QDir::toNativeSeparators(
        QDir::homePath() + QLatin1Char('/') + ApplicationLogger::instance()->newCrashReportFileName());
    const QString filter = ErrorReportTexts::textFiles().text() + QStringLiteral(" (*.log *.txt)");
    const QString fileName = QFileDialog::getSaveFileName(this, ErrorReportTexts::saveErrorReport().text(),
                                                          proposedFile, filter);
    // The dialog returns an empty name when the user cancels.
    if (fileName.isEmpty())
        return;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        qDebug() << "Can't open file for write:" << fileName;
        return;
    }
    file.write(m_textEdit->toPlainText().toUtf8());
    // commit also fails when the write before it failed, so this one check covers both; the old
    // file then stays in place.
    if (!file.commit())
        qDebug() << "Can't open file for write:" << fileName;
}

void ErrorReportEditWidget::onCopyToClipboardButtonClicked()
{
    // The text goes to the regular clipboard, not to the separate mouse selection that X11 keeps.
    QGuiApplication::clipboard()->setText(m_textEdit->toPlainText(), QClipboard::Clipboard);
}

} // namespace error_report_impl
