/*
 * Drives the crash dialog through its real widgets and checks what the user sees, copies and
 * saves. The fixture gives each test a shown dialog and a temporary home directory, where the save
 * dialog opens. Saving blocks in a file dialog, so a helper on a timer answers it from inside that
 * dialog's event loop and records what it proposed. The helper therefore has to exist before the
 * save button is clicked.
 */
#include "impl/CrashReportDialogImpl.h"
#include "impl/ErrorReportEditWidget.h"

#include "DpiScaler.h"
#include "MButton.h"
#include "MPalette.h"
#include "Screenshot.h"
#include "application_logger/ApplicationLogger.h"

#include "LogCapture.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using error_report_impl::CrashReportDialogImpl;
using error_report_impl::ErrorReportEditWidget;

// Line breaks, tabs, an umlaut and Chinese characters are in here on purpose: a lossy conversion
// on the way to the text field or the file would break the comparisons.
const QString sampleReport = QStringLiteral("Unable to continue because of a hardware or system error:\n\n"
                                            "Thread: Main Thread\n\n\tframe 1\n\tframe 2\n\n"
                                            "-------------------- Application Info\n\nApplication Name: Ü 致命\n\n");

// Answers every file dialog that opens while it lives, from the dialog's own event loop, and counts them.
class FileDialogAnswer
{
public:
    explicit FileDialogAnswer(std::function<void(QFileDialog *)> answer)
        : m_answer(std::move(answer))
    {
        // The first look is queued now but runs only once an event loop turns, which is when the
        // click on the save button has opened its dialog.
        lookSoon();
    }

    int dialogsAnswered() const { return m_answered; }
    QString proposedFile() const { return m_proposedFile; }
    QString caption() const { return m_caption; }
    QStringList filters() const { return m_filters; }

private:
    // Each look queues the next, so that a second dialog would be answered (and counted) as well.
    void lookSoon()
    {
        // With m_context as the receiver, a look still pending when this object dies is dropped,
        // so the lambda does not run on a dead object.
        QTimer::singleShot(0, &m_context, [this] { look(); });
    }

    void look()
    {
        // Queued before the answer, because the answer may run code that does not come back here
        // until later.
        lookSoon();
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            // A dialog already answered may still exist as a hidden widget; the visibility check
            // keeps it from being counted again.
            if (dialog && dialog->isVisible()) {
                ++m_answered;
                m_caption = dialog->windowTitle();
                m_filters = dialog->nameFilters();
                // Read before the answer runs, since the answer may select another file. value(0)
                // gives an empty string if nothing is selected.
                m_proposedFile = dialog->selectedFiles().value(0);
                m_answer(dialog);
                return;
            }
        }
    }

    std::function<void(QFileDialog *)> m_answer;
    QObject m_context;
    int m_answered = 0;
    QString m_proposedFile;
    QString m_caption;
    QStringList m_filters;
};

class CrashReportDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Created before any capture, so that its first messages are not the test's, and in the real home.
        ApplicationLogger::instance();
        // The file dialog opens in the home directory and reads what lies there: a home of the test's own.
        m_previousHome = qgetenv("HOME");
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("home"));
        qputenv("HOME", QFile::encodeName(m_dir.filePath("home")));
        m_dialog = new CrashReportDialogImpl(sampleReport);
        m_dialog->show();
        // Geometry and visibility are checked by the tests, so the window has to be on the screen
        // before they begin.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
    }

    void TearDown() override
    {
        // The dialog may have deleted itself on closing. The QPointer is null then, and deleting
        // null does nothing.
        delete m_dialog.data();
        qputenv("HOME", m_previousHome);
    }

    ErrorReportEditWidget *editWidget() const { return m_dialog->editWidget(); }
    QTextEdit *textEdit() const { return editWidget()->textEdit(); }

    QByteArray fileBytes(const QString &path) const
    {
        QFile file(path);
        // The marker tells a file that can't be opened from an empty one, which would otherwise
        // both give an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
    QByteArray m_previousHome;
    QPointer<CrashReportDialogImpl> m_dialog;
};

TEST_F(CrashReportDialogTest, ShowsTheReportWithoutHeaderInAFixedWindow)
{
    EXPECT_EQ(m_dialog->windowTitle(), "Fatal Error - " + QCoreApplication::applicationName());
    const Qt::WindowFlags flags = m_dialog->windowFlags();
    // testFlags asks for all of these flags, while the plain "&" below fails as soon as one of the
    // unwanted buttons is there.
    EXPECT_TRUE(flags.testFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowContextHelpButtonHint));
    EXPECT_TRUE(m_dialog->testAttribute(Qt::WA_DeleteOnClose));
    // The sizes are given unscaled, so the expectation follows the scaling of the screen the test
    // runs on.
    const QSize size = DpiScaler(m_dialog).scaleSize(QSize(550, 640));
    EXPECT_EQ(m_dialog->sizeHint(), size);
    EXPECT_EQ(m_dialog->minimumSizeHint(), size);

    EXPECT_FALSE(editWidget()->headerLabel()->isVisible());
    EXPECT_EQ(editWidget()->headerLabel()->text(),
              "<div style='text-align:center;'><h3 style='margin: 0;'>Technical information that will be sent to "
              "us:</h3><p style='margin: 0; color: "
                  + MPalette::defaultPalette()->red().name()
                  + ";'>Leave this field blank if you don't want to send this information to us</p></div>");
    EXPECT_EQ(textEdit()->toPlainText(), sampleReport);
    EXPECT_FALSE(textEdit()->isReadOnly());
    // A tab is as wide as four spaces in the field's own font, so the indented frames stay
    // readable.
    EXPECT_EQ(textEdit()->tabStopDistance(), textEdit()->fontMetrics().horizontalAdvance(' ') * 4);
    EXPECT_EQ(editWidget()->saveButton()->text(), "Save as...");
    EXPECT_EQ(editWidget()->saveButton()->toolTip(), "Save as...");
    EXPECT_EQ(editWidget()->copyButton()->text(), "Copy to Clipboard");
    EXPECT_EQ(editWidget()->copyButton()->toolTip(), "Copy to Clipboard");
    EXPECT_EQ(editWidget()->layout()->spacing(), DpiScaler(editWidget()).scale(12));
    // Both at the bottom right, save first.
    const QRect save = editWidget()->saveButton()->geometry();
    const QRect copy = editWidget()->copyButton()->geometry();
    EXPECT_LT(save.right(), copy.left());
    // QRect::right() is left + width - 1, so a button touching the right edge ends at the widget's
    // width minus one.
    EXPECT_EQ(copy.right(), editWidget()->width() - 1);
    EXPECT_GT(save.top(), textEdit()->geometry().bottom());
}

TEST_F(CrashReportDialogTest, MarkupIsShownAndCopiedVerbatim)
{
    const QString markup = QStringLiteral("<b>x</b>\n<img src=file:///etc/hostname>");
    QPointer<CrashReportDialogImpl> dialog = new CrashReportDialogImpl(markup);
    ErrorReportEditWidget *widget = dialog->editWidget();
    EXPECT_EQ(widget->textEdit()->toPlainText(), markup);
    // Text kept as text appears in the exported HTML as "&lt;img"; a literal "<img" would mean the
    // report had been parsed as rich text and an image element made.
    EXPECT_FALSE(widget->textEdit()->document()->toHtml().contains("<img")) << "no image element loaded";
    widget->copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), markup);
    delete dialog.data();
}

TEST_F(CrashReportDialogTest, CopyTakesTheEditedText)
{
    textEdit()->setPlainText("edited by the user");
    editWidget()->copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), "edited by the user");
    textEdit()->clear();
    editWidget()->copyButton()->click();
    // An empty text must replace the clipboard's content too; the copy made just before would
    // still be there if empty text were skipped.
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), "");
}

TEST_F(CrashReportDialogTest, SavesTheTextAsUtf8WithoutByteOrderMark)
{
    const QString path = m_dir.filePath("home/report.txt");
    FileDialogAnswer answer([&path](QFileDialog *dialog) {
        dialog->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog. The cast gets past the
        // access check, and the virtual call still reaches QFileDialog's own version.
        static_cast<QDialog *>(dialog)->accept();
    });
    editWidget()->saveButton()->click();

    EXPECT_EQ(answer.dialogsAnswered(), 1);
    EXPECT_EQ(answer.caption(), "Save Error Report");
    EXPECT_EQ(answer.filters(), QStringList{"Text Files (*.log *.txt)"});
    // QDir::homePath() follows HOME, so this is the temporary home from SetUp.
    EXPECT_TRUE(answer.proposedFile().startsWith(QDir::homePath() + "/crash-")) << answer.proposedFile().toStdString();
    EXPECT_TRUE(answer.proposedFile().endsWith(".log"));
    // toUtf8() writes no byte order mark, so comparing all bytes also proves that the file has
    // none.
    EXPECT_EQ(fileBytes(path), sampleReport.toUtf8());
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(CrashReportDialogTest, SavingAnEmptiedTextWritesAnEmptyFile)
{
    const QString path = m_dir.filePath("empty.log");
    textEdit()->clear();
    FileDialogAnswer answer([&path](QFileDialog *dialog) {
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    editWidget()->saveButton()->click();
    EXPECT_TRUE(QFile::exists(path));
    // Comparing with an empty array is enough to show the file could be read, as the helper would
    // give its marker otherwise.
    EXPECT_EQ(fileBytes(path), QByteArray());
}

TEST_F(CrashReportDialogTest, CancellingWritesAndLogsNothing)
{
    LogCapture capture;
    FileDialogAnswer answer([](QFileDialog *dialog) { dialog->reject(); });
    editWidget()->saveButton()->click();
    EXPECT_EQ(answer.dialogsAnswered(), 1);
    EXPECT_FALSE(capture.containsSubstring(QtDebugMsg, "Can't open file for write"))
        << capture.texts().join('\n').toStdString();
    // The temporary home was created empty, so a file written in spite of the cancelling would
    // show here.
    EXPECT_TRUE(QDir(m_dir.filePath("home")).isEmpty());
}

TEST_F(CrashReportDialogTest, AnUnwritablePlaceIsLoggedAndTheDialogStays)
{
    // No file can be made there, not even by root; the dialog's own check of the folder is passed by.
    const QString path = m_dir.filePath("home/missing/crash-report.log");
    LogCapture capture;
    FileDialogAnswer answer([&path](QFileDialog *dialog) {
        dialog->selectFile(path);
        // accept() would check the folder and keep the dialog open; done() ends it with the
        // accepted result at once, so the save code gets a path it can't open.
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
    editWidget()->saveButton()->click();
    EXPECT_TRUE(capture.contains(QtDebugMsg, "Can't open file for write: \"" + path + "\""))
        << capture.texts().join('\n').toStdString();
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(CrashReportDialogTest, ReturnOnSaveOpensOneDialog)
{
    // A widget has the keyboard focus only in the active window, so the window is activated before
    // the focus is set.
    QApplication::setActiveWindow(m_dialog);
    editWidget()->saveButton()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(editWidget()->saveButton()->hasFocus());
    FileDialogAnswer answer([](QFileDialog *dialog) { dialog->reject(); });
    QTest::keyClick(editWidget()->saveButton(), Qt::Key_Return);
    // Lets a second dialog that was merely queued by the key press open and be counted. One key
    // press could cause two if both the button and the dialog around it reacted to Return.
    QCoreApplication::processEvents();
    EXPECT_EQ(answer.dialogsAnswered(), 1);
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(CrashReportDialogTest, ClosingDeletesTheDialog)
{
    m_dialog->close();
    // Deletion on close is posted as a deferred delete, and no event loop is running here to carry
    // it out. Sending these events by hand destroys the dialog, which clears the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_dialog.isNull());
}

} // namespace
