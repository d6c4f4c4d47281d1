/*
 * Shows four check boxes for the general configuration and writes them back whenever one is
 * toggled. The constructor builds the layout, fills the boxes from the global configuration
 * without emitting signals, then sets which boxes are enabled. From then on a user's toggle runs
 * onCheckBoxToggled, which refreshes the enabled states and stores all four values together.
 */
#include "SettingsWidget.h"

#include "DpiScaler.h"
#include "MCheckBox.h"
#include "config/Config.h"

#include <QVBoxLayout>

SettingsWidget::SettingsWidget(QWidget *parent)
    : QWidget(parent)
    , m_startAtSystemStartupCheckBox(new MCheckBox(tr("Start the Torvex server at system startup"), this))
    , m_startMinimizedCheckBox(new MCheckBox(tr("Start minimized in system tray"), this))
    , m_closeToTrayCheckBox(new MCheckBox(tr("Minimize to system tray on close"), this))
    , m_showCloseToTrayNotificationCheckBox(new MCheckBox(tr("Notify when minimized to system tray"), this))
{
    const QList<MCheckBox *> boxes{m_startAtSystemStartupCheckBox, m_startMinimizedCheckBox, m_closeToTrayCheckBox,
                                   m_showCloseToTrayNotificationCheckBox};
    for (MCheckBox *box : boxes)
        connect(box, &MCheckBox::toggled, this, &SettingsWidget::onCheckBoxToggled);
    setWindowTitle(tr("Settings"));

    const DpiScaler scaler(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(scaler.uniformMargins(5));
    layout->setSpacing(scaler.scale(5));
    // The nested layout has no parent when it is returned; addLayout takes ownership of it.
    const auto indented = [&scaler](QWidget *widget) {
        auto *nested = new QVBoxLayout;
        nested->setContentsMargins(scaler.scale(24), 0, 0, 0);
        nested->addWidget(widget);
        return nested;
    };
    layout->addWidget(m_startAtSystemStartupCheckBox);
    layout->addLayout(indented(m_startMinimizedCheckBox));
    layout->addSpacing(scaler.scale(8));
    layout->addWidget(m_closeToTrayCheckBox);
    layout->addLayout(indented(m_showCloseToTrayNotificationCheckBox));
    layout->addStretch(1);

    const GeneralConfig &config = Config::global()->generalConfig();
    const std::pair<MCheckBox *, bool> values[] = {
        {m_startAtSystemStartupCheckBox, config.m_startAtSystemStartup},
        {m_startMinimizedCheckBox, config.m_startMinimized},
        {m_closeToTrayCheckBox, config.m_closeToTray},
        {m_showCloseToTrayNotificationCheckBox, config.m_showCloseToTrayNotification},
    };
    for (const auto &[box, checked] : values) {
        // Without the blocker, the first box whose state changes would run onCheckBoxToggled and
        // store all four boxes while the later ones still hold their unloaded state.
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
    }
    // The blocked signals did not reach the slot, so the dependents' state has to be set here
    // once.
    updateEnabledStates();
}

// Changes only whether a dependent can be clicked. Its check mark stays, so switching the parent
// off and on again brings back the earlier choice.
void SettingsWidget::updateEnabledStates()
{
    m_startMinimizedCheckBox->setEnabled(m_startAtSystemStartupCheckBox->isChecked());
    m_showCloseToTrayNotificationCheckBox->setEnabled(m_closeToTrayCheckBox->isChecked());
}

void SettingsWidget::onCheckBoxToggled()
{
    updateEnabledStates();
    // The section is stored as a whole, so every field is filled from its box, including those of
    // disabled boxes.
    GeneralConfig config;
    config.m_startAtSystemStartup = m_startAtSystemStartupCheckBox->isChecked();
    config.m_startMinimized = m_startMinimizedCheckBox->isChecked();
    config.m_closeToTray = m_closeToTrayCheckBox->isChecked();
    config.m_showCloseToTrayNotification = m_showCloseToTrayNotificationCheckBox->isChecked();
    Config::global()->setCommonConfigSection(config);
}
