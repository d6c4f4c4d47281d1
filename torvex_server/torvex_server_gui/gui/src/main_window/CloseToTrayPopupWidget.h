#pragma once

#include "MMenu.h"

class MCheckBox;

// The notice over the main window when it goes to the tray, with "Don't show this message again.".
class CloseToTrayPopupWidget : public MMenu
{
public:
    explicit CloseToTrayPopupWidget(QWidget *parent);
    ~CloseToTrayPopupWidget() override;

private:
    void onOkTriggered();

    MCheckBox *m_dontShowAgainCheckBox = nullptr;
};
