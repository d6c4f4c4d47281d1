#pragma once

#include <QWidget>

class MButton;
class QLabel;
class QTextEdit;

namespace error_report_impl {

// The report as editable plain text, with buttons that save it to a file or copy it to the clipboard; what
// the user changed is what is saved and copied.
class ErrorReportEditWidget : public QWidget
{
public:
    ErrorReportEditWidget(const QString &report, QWidget *parent = nullptr);

    void setHeaderVisible(bool visible);

    QLabel *headerLabel() const { return m_headerLabel; }
    QTextEdit *textEdit() const { return m_textEdit; }
    MButton *saveButton() const { return m_saveButton; }
    MButton *copyButton() const { return m_copyButton; }

private:
    void onSaveAsButtonClicked();
    void onCopyToClipboardButtonClicked();

    QLabel *m_headerLabel;
    QTextEdit *m_textEdit;
    MButton *m_saveButton;
    MButton *m_copyButton;
};

} // namespace error_report_impl
