#pragma once

#include <QWidget>

class MCheckBox;

// The launcher's switches, stored at every change; an option that depends on another is indented under it and
// greyed out while that one is off.
class SettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsWidget(QWidget *parent = nullptr);

private:
    void onCheckBoxToggled();
    void updateEnabledStates();

    MCheckBox *m_startAtSystemStartupCheckBox;
    MCheckBox *m_startMinimizedCheckBox;
    MCheckBox *m_closeToTrayCheckBox;
    MCheckBox *m_showCloseToTrayNotificationCheckBox;
};
