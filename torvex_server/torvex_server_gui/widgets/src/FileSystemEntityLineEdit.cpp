/*
 * Adds a trailing browse action to a line edit; triggering it opens a chooser, and the path
 * selected there becomes the text. The mode given at construction decides between picking a
 * directory and picking an existing file. Cancelling selects nothing, so the text stays as it was.
 */
#include "FileSystemEntityLineEdit.h"

#include "OpenFileDialogAction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

FileSystemEntityLineEdit::FileSystemEntityLineEdit(bool directoryMode, QWidget *parent)
    : MLineEdit(parent)
    , m_directoryMode(directoryMode)
    , m_browseAction(new OpenFileDialogAction(this))
{
    addAction(m_browseAction, QLineEdit::TrailingPosition);
    connect(m_browseAction, &QAction::triggered, this, &FileSystemEntityLineEdit::openDialog);
}

FileSystemEntityLineEdit::~FileSystemEntityLineEdit() = default;

void FileSystemEntityLineEdit::openDialog()
{
    auto *dialog = new QFileDialog(this);
    dialog->setOption(QFileDialog::ReadOnly);
    if (m_directoryMode) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setLabelText(QFileDialog::Accept, tr("Select"));
    dialog->setLabelText(QFileDialog::FileName, m_directoryMode ? tr("Directory:") : tr("File:"));
    // The fallback, kept for an empty field and for a path that does not exist. An existing path
    // opens in its parent folder: with /data/sub/inner in the field, the chooser starts in
    // /data/sub.
    QString startDirectory = QCoreApplication::applicationDirPath();
    const QString current = text();
    if (QFileInfo::exists(current))
        startDirectory = QFileInfo(current).absoluteDir().absolutePath();
    else if (QDir(current).exists(current))
        startDirectory = current;
    dialog->setDirectory(startDirectory);
    // Each trigger makes a new dialog, so a closed one must not linger until the field is
    // destroyed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &QLineEdit::setText);
    // The click that asked for the chooser ends before the chooser's own event loop starts.
    QTimer::singleShot(0, dialog, [dialog] { dialog->exec(); });
}
