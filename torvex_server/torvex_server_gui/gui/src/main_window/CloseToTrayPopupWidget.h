#pragma once

#include "PopupBox.h"

class QCheckBox;

// The notice over the main window when it goes to the tray, with "Don't show this message again.".
class CloseToTrayPopupWidget : public PopupBox
{
public:
    explicit CloseToTrayPopupWidget(QWidget *parent);
    ~CloseToTrayPopupWidget() override;

private:
    void onOkTriggered();

    QCheckBox *m_dontShowAgainCheckBox = nullptr;
};
