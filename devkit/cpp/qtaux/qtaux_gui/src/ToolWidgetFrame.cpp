/*
 * Holds a tool under its title bar and carries out what the bar requests. A close goes to the
 * tool, whose destruction then deletes the frame; an undock moves the tool to a ToolWindow and
 * deletes only the frame.
 */
#include "ToolWidgetFrame.h"

#include "DpiScaler.h"
#include "MPalette.h"
#include "ToolWidget.h"
#include "ToolWidgetTitleBar.h"
#include "ToolWindow.h"

#include <QPainter>
#include <QVBoxLayout>

ToolWidgetFrame::ToolWidgetFrame(QWidget *toolWidget, QWidget *parent)
    : QWidget(parent)
    , m_toolWidget(toolWidget)
    , m_titleBar(new ToolWidgetTitleBar(toolWidget, this))
{
    connect(toolWidget, &QObject::destroyed, this, &QObject::deleteLater);
    connect(m_titleBar, &ToolWidgetTitleBar::undockRequested, this, &ToolWidgetFrame::onUndockRequested);
    connect(m_titleBar, &ToolWidgetTitleBar::closeRequested, this, &ToolWidgetFrame::onCloseRequested);
    setFocusProxy(toolWidget);
    setPalette(toolWidget->palette());
    auto *box = new QVBoxLayout(this);
    // Leaves the outermost pixel free for the outline drawn in paintEvent().
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
    box->addWidget(m_titleBar);
    box->addWidget(toolWidget);
}

ToolWidgetFrame::~ToolWidgetFrame() = default;

void ToolWidgetFrame::onCloseRequested()
{
    if (m_toolWidget == nullptr)
        return;
    m_toolWidget->setAttribute(Qt::WA_DeleteOnClose);
    m_toolWidget->close();
}

void ToolWidgetFrame::onUndockRequested()
{
    auto *tool = qobject_cast<ToolWidget *>(m_toolWidget.data());
    if (tool == nullptr)
        return;
    // Taken before openInWindow(), which moves the tool to another parent.
    QRect rect(tool->mapToGlobal(tool->pos()), tool->size());
    rect.translate(0, -DpiScaler(this).scale(32));
    ToolWindow *window = tool->openInWindow();
    // Comes after openInWindow(), so it overrides the place the window chose or restored.
    window->setGeometry(rect);
    // Deferred, as the title bar that sent the signal is a child of this frame.
    deleteLater();
}

void ToolWidgetFrame::paintEvent(QPaintEvent *)
{
    const MPalette *palette = MPalette::forObject(this);
    QPainter painter(this);
    painter.fillRect(rect(), palette->qPalette().color(QPalette::Window));
    if (parentWidget() != nullptr && parentWidget()->size() != size()) {
        painter.setPen(palette->frameLine());
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
}
