/*
 * Tests the path field through its real browse button and a running chooser. The chooser blocks in
 * its own event loop, so withChooser polls for it with a timer and runs the test's checks from
 * inside that loop. The parameterised test covers the start folder and the dialog's options; the
 * others cover the chosen path's way into the text and the button's look.
 */
#include "FileSystemEntityLineEdit.h"

#include "LogCapture.h"
#include "MButton.h"
#include "Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The button exists as soon as the field is constructed, since adding the action creates it; the
// field need not be shown. Null if there is none.
MButton *browseButtonOf(FileSystemEntityLineEdit *edit)
{
    return edit->findChild<MButton *>();
}

// Clicks the browse button and hands the chooser, once it runs, to the function; the function closes it.
void withChooser(FileSystemEntityLineEdit *edit, const std::function<void(QFileDialog *)> &use)
{
    bool seen = false;
    // The timer keeps firing inside the dialog's nested event loop, which is the only place where
    // test code can run while exec() blocks.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            // Stopped before the function runs, so that a function which spins the event loop is
            // not entered a second time for the same dialog.
            poll.stop();
            seen = true;
            use(dialog);
        }
    });
    poll.start(5);
    browseButtonOf(edit)->click();
    // The click returns before the chooser exists on screen, because the field defers exec() to
    // the event loop; this wait is what lets it start.
    QTRY_VERIFY(seen);
    // Waits for the chooser to close, so that no dialog is left over for the next test.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
}

// One case of the start folder test. The paths are functions because the temporary folder is known
// only when the test runs.
struct StartRow
{
    const char *name;
    // The field's text and the chooser's expected start, from a folder holding "sub/inner".
    QString (*text)(const QDir &root);
    QString (*start)(const QDir &root);
    // Whether Qt is expected to warn about an empty file name while the start folder is looked up.
    bool emptyWarning;
};

class PathFieldStartTest : public testing::TestWithParam<StartRow>
{
};

TEST_P(PathFieldStartTest, ChooserStartsWhereThePathLeads)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QDir root(temp.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("sub/inner")));
    FileSystemEntityLineEdit edit(true);
    edit.setText(GetParam().text(root));
    edit.show();
    // Created before the click, so that warnings from the start folder lookup are captured.
    LogCapture log;
    QString start;
    withChooser(&edit, [&start](QFileDialog *dialog) {
        start = dialog->directory().absolutePath();
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
        EXPECT_TRUE(dialog->testOption(QFileDialog::ReadOnly));
        EXPECT_EQ(dialog->viewMode(), QFileDialog::Detail);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("Select"));
        EXPECT_EQ(dialog->labelText(QFileDialog::FileName), QStringLiteral("Directory:"));
        // Rejecting ends exec() without a selection, which the last check relies on to find the
        // text unchanged.
        dialog->reject();
    });
    EXPECT_EQ(start, QDir(GetParam().start(root)).absolutePath());
    // An empty text fails the first existence check and goes on to QDir::exists, which warns about
    // an empty name. The missing path takes the same route but has a name, so it gives no such
    // warning.
    EXPECT_EQ(log.contains(QtWarningMsg, "QDir::exists: Empty or null file name"), GetParam().emptyWarning);
    EXPECT_EQ(edit.text(), GetParam().text(root)) << "cancel keeps the text";
}

// The existing directory is expected to open in its parent: sub/inner starts the chooser in sub.
// The other two rows fall back to the application's directory.
INSTANTIATE_TEST_SUITE_P(
    Rows, PathFieldStartTest,
    testing::Values(
        StartRow{"Empty", [](const QDir &) { return QString(); },
                 [](const QDir &) { return QCoreApplication::applicationDirPath(); }, true},
        StartRow{"ExistingDirectory", [](const QDir &root) { return root.filePath("sub/inner"); },
                 [](const QDir &root) { return root.filePath("sub"); }, false},
        StartRow{"Missing", [](const QDir &root) { return root.filePath("nowhere/at/all"); },
                 [](const QDir &) { return QCoreApplication::applicationDirPath(); }, false}),
    [](const testing::TestParamInfo<StartRow> &info) { return std::string(info.param.name); });

TEST(PathFieldTest, AChosenPathBecomesTheTextWithoutFinishingTheEdit)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    FileSystemEntityLineEdit edit(false);
    edit.show();
    QSignalSpy finished(&edit, &QLineEdit::editingFinished);
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    const QString chosen = QDir(temp.path()).filePath(QStringLiteral("server.db"));
    withChooser(&edit, [&chosen](QFileDialog *dialog) {
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->labelText(QFileDialog::FileName), QStringLiteral("File:"));
        // Emitted by hand, so server.db need not exist. The reject that follows closes the dialog
        // without a second selection, which keeps the count of text changes at one.
        emit dialog->fileSelected(chosen);
        dialog->reject();
    });
    EXPECT_EQ(edit.text(), chosen);
    EXPECT_EQ(changed.count(), 1);
    // The text is set by code, which emits textChanged but not editingFinished; whoever stores the
    // path on editingFinished alone would not hear of a browsed one.
    EXPECT_EQ(finished.count(), 0);
}

TEST(PathFieldTest, BrowseButtonIsALightFolderButtonWithoutFocus)
{
    QWidget window;
    auto *edit = new FileSystemEntityLineEdit(true, &window);
    edit->setText(QStringLiteral("/var/lib/torvex"));
    edit->setMinimumWidth(320);
    window.resize(340, 40);
    edit->move(10, 5);
    MButton *button = browseButtonOf(edit);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    const QImage image = Screenshot::save(&window, QStringLiteral("path-field"));
    Screenshot::expectNotBlank(image);
    // The button's position is relative to the field, so at a width of 320 it has to start beyond
    // 160.
    EXPECT_GT(button->x(), edit->width() / 2) << "the button sits at the field's right end";
    // The folder icon draws dark pixels inside the button's rectangle.
    const QRect rect(button->mapTo(&window, QPoint(0, 0)), button->size());
    // Counts pixels with a lightness below 160 of 255; a handful is enough to tell a drawn icon
    // from an empty light button.
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            dark += image.pixelColor(x, y).lightness() < 160 ? 1 : 0;
    EXPECT_GT(dark, 5);
}

} // namespace
