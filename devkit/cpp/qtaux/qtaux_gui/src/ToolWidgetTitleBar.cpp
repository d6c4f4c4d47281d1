/*
 * Shows a tool's title and buttons, and turns clicks into signals for the owner to act on; it
 * closes or moves nothing itself. The title follows the tool's window title, while which buttons
 * show is settled once, in the constructor. rebuildLayout() runs there and again whenever the
 * maximized state changes.
 */
#include "ToolWidgetTitleBar.h"

#include "DpiScaler.h"
#include "FramePainting.h"
#include "Glyphs.h"
#include "MButton.h"
#include "MButtonStyleBase.h"
#include "MLabel.h"
#include "MPalette.h"
#include "ToolWidget.h"

#include <QHBoxLayout>
#include <QPainter>

ToolWidgetTitleBar::ToolWidgetTitleBar(QWidget *tool, QWidget *parent)
    : QWidget(parent)
    , m_titleLabel(new MLabel(this))
    , m_undockButton(new MButton(Glyphs::windowUndock(), this))
    , m_closeButton(new MButton(this))
{
    m_titleLabel->setElideEnabled(true);
    // The signal reports only later changes, so the present title is copied first.
    m_titleLabel->setText(tool->windowTitle());
    connect(tool, &QWidget::windowTitleChanged, m_titleLabel, &MLabel::setText);
    // The label's width hint is ignored, so a long title is cut short instead of widening the bar.
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, m_titleLabel->sizePolicy().verticalPolicy());
    m_undockButton->setButtonStyle(MButtonStyleTitleBar::instance());
    m_closeButton->setButtonStyle(MButtonStyleTitleBar::instance());
    auto *toolWidget = qobject_cast<ToolWidget *>(tool);
    m_closeButton->setVisible(toolWidget == nullptr || toolWidget->isClosable());
    // Undocking needs a ToolWidget that allows it and has a key that is not null; a plain widget
    // gets only the close button.
    m_undockButton->setVisible(toolWidget != nullptr && toolWidget->isUndockable() && !toolWidget->key().isNull());
    connect(m_undockButton, &QAbstractButton::clicked, this, &ToolWidgetTitleBar::undockRequested);
    connect(m_closeButton, &QAbstractButton::clicked, this, &ToolWidgetTitleBar::closeRequested);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    rebuildLayout();
}

ToolWidgetTitleBar::~ToolWidgetTitleBar() = default;

void ToolWidgetTitleBar::setMaximized(bool maximized)
{
    if (maximized == m_maximized)
        return;
    m_maximized = maximized;
    rebuildLayout();
}

void ToolWidgetTitleBar::rebuildLayout()
{
    // Only the layout goes; the label and buttons are children of the bar and survive.
    delete layout();
    const DpiScaler scaler(this);
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(scaler.scale(6));
    m_closeButton->setSvgIcon(Glyphs::windowClose());
    box->addSpacing(scaler.scale(10));
    box->addWidget(m_titleLabel, 1, Qt::AlignVCenter);
    box->addWidget(m_undockButton);
    box->addWidget(m_closeButton);
}

void ToolWidgetTitleBar::paintEvent(QPaintEvent *)
{
    const MPalette *palette = MPalette::forObject(this);
    QPainter painter(this);
    painter.fillRect(rect(), palette->qPalette().color(QPalette::Base));
    drawFrameLines(palette->border(), FrameSide::Bottom, &painter);
}
