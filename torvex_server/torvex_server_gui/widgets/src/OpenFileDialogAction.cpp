/*
 * Gives each widget that shows the action its own MButton and turns the button's click into the
 * action's trigger, so owners need only connect to triggered.
 */
#include "OpenFileDialogAction.h"

#include "Glyphs.h"
#include "MButton.h"
#include "MButtonStyleBase.h"

OpenFileDialogAction::OpenFileDialogAction(QObject *parent)
    : QWidgetAction(parent)
{
}

QWidget *OpenFileDialogAction::createWidget(QWidget *parent)
{
    auto *button = new MButton(parent);
    button->setButtonStyle(MButtonStyleLight::instance());
    button->setSvgIcon(Glyphs::browseFiles());
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QAbstractButton::clicked, this, &QAction::trigger);
    return button;
}

void OpenFileDialogAction::deleteWidget(QWidget *widget)
{
    delete widget;
}
