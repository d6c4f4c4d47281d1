#include "main_window/CloseToTrayPopupWidget.h"

#include "config/Config.h"

#include "DpiScaler.h"
#include "PopupBoxSection.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CloseToTrayPopupWidget::CloseToTrayPopupWidget(QWidget *parent)
    : PopupBox(parent)
{
    m_dontShowAgainCheckBox = new QCheckBox(QStringLiteral("Don't show this message again."), this);
    m_dontShowAgainCheckBox->setObjectName(QStringLiteral("dontShowAgain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setCentered(true);

    auto *boxLayout = new QVBoxLayout(this);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    auto *section = new PopupBoxSection(this);
    boxLayout->addWidget(section);
    auto *layout = new QVBoxLayout(section);
    auto *title = new QLabel(QStringLiteral("Close Main Window"), section);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);

    auto *content = new QWidget(section);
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
    layout->addWidget(content);

    auto *okButton = new QPushButton(QStringLiteral("Ok"), section);
    okButton->setObjectName(QStringLiteral("ok"));
    connect(okButton, &QPushButton::clicked, this, &CloseToTrayPopupWidget::onOkTriggered);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
}

CloseToTrayPopupWidget::~CloseToTrayPopupWidget() = default;

void CloseToTrayPopupWidget::onOkTriggered()
{
    GeneralConfig general = Config::global()->generalConfig();
    const bool dontShowAgain = m_dontShowAgainCheckBox->isChecked();
    if (dontShowAgain == general.m_showCloseToTrayNotification) {
        general.m_showCloseToTrayNotification = !dontShowAgain;
        Config::global()->setCommonConfigSection(general);
    }
    close();
}
