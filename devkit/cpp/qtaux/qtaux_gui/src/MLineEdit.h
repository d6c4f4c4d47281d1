#pragma once

#include <QLineEdit>

// The kit's line edit: the line-edit font with the emoji font as fallback, and no text prediction or capitals.
class MLineEdit : public QLineEdit
{
public:
    explicit MLineEdit(QWidget *parent = nullptr);
};
