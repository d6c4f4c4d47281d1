#include "InfoButton.h"

#include "Glyphs.h"
#include "InfoButtonOverlay.h"
#include "MButtonStyleBase.h"

InfoButton::InfoButton(const QString &infoText, QWidget *parent)
    : MButton(Glyphs::information(), parent)
    , m_infoText(infoText)
{
    setFocusPolicy(Qt::NoFocus);
    setButtonStyle(InfoButtonStyle::instance());
    // Queued: the bubble grabs the mouse, which must not happen inside the click's own release.
    connect(this, &QAbstractButton::clicked, this, &InfoButton::onClicked, Qt::QueuedConnection);
}

void InfoButton::onClicked()
{
    setCursor(Qt::ArrowCursor);
    auto *overlay = new InfoButtonOverlay(this);
    overlay->reposition();
    overlay->show();
    repaint();
}
