#pragma once

#include "MButton.h"

// A round "information" button that shows its text in a bubble when clicked.
class InfoButton : public MButton
{
    Q_OBJECT

public:
    explicit InfoButton(const QString &infoText, QWidget *parent = nullptr);

    const QString &infoText() const { return m_infoText; }

private slots:
    void onClicked();

private:
    QString m_infoText;
};
