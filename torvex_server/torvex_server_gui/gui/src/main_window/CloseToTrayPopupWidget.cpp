/*
 * Builds the notice as a menu with a title, a text with the check box, and an Ok row. Ok stores
 * the choice in the general settings and closes the notice. Closing deletes it, and that deletion
 * is what MainWindow waits for to toggle itself out of sight.
 */
#include "main_window/CloseToTrayPopupWidget.h"

#include "config/Config.h"

#include "ActionWidget.h"
#include "DpiScaler.h"
#include "MCheckBox.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

CloseToTrayPopupWidget::CloseToTrayPopupWidget(QWidget *parent)
    : MMenu(parent)
{
    m_dontShowAgainCheckBox = new MCheckBox(QStringLiteral("Don't show this message again."), this);
    m_dontShowAgainCheckBox->setObjectName(QStringLiteral("dontShowAgain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setCentered(true);

    addTitle(QStringLiteral("Close Main Window"));

    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    const DpiScaler scaler(content);
    contentLayout->setContentsMargins(scaler.scale(14), scaler.scale(10), scaler.scale(14), scaler.scale(18));
    contentLayout->setSpacing(scaler.scale(20));
    auto *text = new QLabel(QStringLiteral("The main window will be hidden in the system tray on the taskbar. The "
                                           "application will continue to run."),
                            content);
    text->setWordWrap(true);
    contentLayout->addWidget(text);
    contentLayout->addWidget(m_dontShowAgainCheckBox);
    addWidget(content);

    auto *okAction = new QAction(QStringLiteral("Ok"));
    auto *okRow = new ActionWidget(okAction);
    // The row takes the action in its constructor, so the action starts without a parent and is
    // handed to the row afterwards, which then deletes it.
    okAction->setParent(okRow);
    okRow->setObjectName(QStringLiteral("ok"));
    okRow->setAlignment(Qt::AlignHCenter);
    addWidget(okRow);
    connect(okAction, &QAction::triggered, this, &CloseToTrayPopupWidget::onOkTriggered);
}

CloseToTrayPopupWidget::~CloseToTrayPopupWidget() = default;

void CloseToTrayPopupWidget::onOkTriggered()
{
    GeneralConfig general = Config::global()->generalConfig();
    const bool dontShowAgain = m_dontShowAgainCheckBox->isChecked();
    // The two flags have opposite senses, so equal values mean that the setting must change:
    // checked with the notice on is true == true and stores false, unchecked with it on is false
    // == true and writes nothing.
    if (dontShowAgain == general.m_showCloseToTrayNotification) {
        general.m_showCloseToTrayNotification = !dontShowAgain;
        Config::global()->setCommonConfigSection(general);
    }
    close();
}
