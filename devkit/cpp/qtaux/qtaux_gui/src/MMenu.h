#pragma once

#include "PopupBox.h"

class MAction;

namespace mmenu_impl {
class MMenuSection;
}

// The kit's menu: a popup box of sections holding titles and action rows. Its own action, put into a row of
// another menu, makes it that menu's submenu.
class MMenu : public PopupBox
{
    Q_OBJECT

public:
    explicit MMenu(QWidget *parent = nullptr);
    ~MMenu() override;

    void addTitle(const QString &text);
    void addWidget(QWidget *widget);
    mmenu_impl::MMenuSection *currentSection();
    MAction *menuAction() const { return m_menuAction; }

public slots:
    void onMenuActionTriggered();

private:
    MAction *m_menuAction;
};
