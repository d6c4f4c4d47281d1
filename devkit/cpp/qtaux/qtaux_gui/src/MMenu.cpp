/*
 * Fills a menu through its last section, creating one on first use, and opens the menu when its
 * own action is triggered. Opened from another menu, it replaces that menu inside the same
 * overlay's parent.
 */
#include "MMenu.h"

#include "DpiScaler.h"
#include "MAction.h"
#include "OverlayWidget.h"
#include "mmenu_impl/MMenuSection.h"
#include "mmenu_impl/MMenuTitleWidget.h"

#include <QVBoxLayout>

using namespace mmenu_impl;

MMenu::MMenu(QWidget *parent)
    : PopupBox(parent)
    , m_menuAction(new MAction(QString(), this))
{
    setAutoAdjustSize(true);
    connect(m_menuAction, &QAction::triggered, this, &MMenu::onMenuActionTriggered);
}

MMenu::~MMenu() = default;

MMenuSection *MMenu::currentSection()
{
    const QList<MMenuSection *> sections = findChildren<MMenuSection *>(Qt::FindDirectChildrenOnly);
    if (!sections.isEmpty())
        return sections.last();
    auto *section = new MMenuSection(this);
    // A widget holds one layout at a time, so the old one must go before the new one can be
    // installed.
    delete layout();
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(DpiScaler(this).scale(6));
    // The new section is already a child of the menu, so this loop adds it too, after any widgets
    // that were there before.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        box->addWidget(child, 0);
    return section;
}

void MMenu::addTitle(const QString &text)
{
    currentSection()->addWidget(new MMenuTitleWidget(text));
}

void MMenu::addWidget(QWidget *widget)
{
    currentSection()->addWidget(widget);
}

void MMenu::onMenuActionTriggered()
{
    if (auto *parentMenu = qobject_cast<MMenu *>(parent())) {
        // Deletion waits for the event loop, so the parent chain can still be walked below, and
        // this menu, a child of the parent, is still alive for showIn.
        parentMenu->deleteLater();
        for (QObject *up = parentMenu->parent(); up != nullptr; up = up->parent()) {
            if (auto *overlay = qobject_cast<OverlayWidget *>(up)) {
                showIn(overlay->parentWidget());
                return;
            }
        }
        qCritical() << "OverlayWidget not found in parent chain";
    }
    popup();
}
