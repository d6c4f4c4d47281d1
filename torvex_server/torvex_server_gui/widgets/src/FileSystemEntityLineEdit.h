#pragma once

#include "MLineEdit.h"

// A path field with a browse button at its end that chooses an existing file or a directory.
class FileSystemEntityLineEdit : public MLineEdit
{
    Q_OBJECT

public:
    FileSystemEntityLineEdit(bool directoryMode, QWidget *parent = nullptr);
    ~FileSystemEntityLineEdit() override;

    QAction *browseAction() const { return m_browseAction; }

private:
    void openDialog();

    bool m_directoryMode;
    QAction *m_browseAction;
};
