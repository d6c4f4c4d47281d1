/*
 * Gives one tool a top-level window that takes its title and ends with it. The constructor lays
 * out the tool, sizes the window and places it, before the first show. A close is refused here and
 * passed to the tool; if the tool is destroyed as a result, its signal deletes the window, and if
 * the content refuses, both stay open.
 */
#include "ToolWindow.h"

#include "FocusUtil.h"
#include "MPaletteWatcher.h"
#include "ToolWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

ToolWindow::ToolWindow(ToolWidget *toolWidget, QWidget *parent)
    : QWidget(parent)
    , m_toolWidget(toolWidget)
{
    // Read now, while the window that was in use is still the active one.
    if (QWidget *active = QApplication::activeWindow())
        m_anchorRect = active->frameGeometry();
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    toolWidget->setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(toolWidget->windowTitle());
    connect(toolWidget, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    new MPaletteWatcher(this);
    connect(toolWidget, &QObject::destroyed, this, &QObject::deleteLater);
    delete layout();
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(toolWidget);
    // Lets the user make the window smaller than the tool's minimum size.
    box->setSizeConstraint(QLayout::SetNoConstraint);
    adjustSize();
    place();
}

ToolWindow::~ToolWindow() = default;

void ToolWindow::place()
{
    const QRect f = frameGeometry();
    // QRect::right() is left + width - 1, so fw and fh are one less than the size: 399 for a width
    // of 400.
    const int fw = f.right() - f.left();
    const int fh = f.bottom() - f.top();
    QPoint at;
    QPoint reference;
    if (m_anchorRect.isNull()) {
        reference = QCursor::pos();
        at = QPoint(reference.x() - f.width() / 2, reference.y() - f.height() / 2);
    } else {
        const QRect &a = m_anchorRect;
        // An anchor 800 wide at 100 spans 100 to 899; with fw 399 the window starts at 100 + (799
        // - 399) / 2 = 300.
        at = QPoint(a.left() + ((a.right() - a.left()) - fw) / 2, a.top() + ((a.bottom() - a.top()) - fh) / 2);
        reference = QPoint((a.left() + a.right()) / 2, (a.top() + a.bottom()) / 2);
    }
    QScreen *screen = QGuiApplication::screenAt(reference);
    if (screen == nullptr)
        screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    // With no screen at all, nothing bounds the place.
    if (screen != nullptr) {
        const QRect v = screen->availableGeometry();
        // On a screen spanning 0 to 1919, fw 399 limits the left edge to 1520. A window larger
        // than the screen keeps its left and top edges visible.
        at.setX(std::max(v.left(), std::min(at.x(), v.right() - fw)));
        at.setY(std::max(v.top(), std::min(at.y(), v.bottom() - fh)));
    }
    move(at);
}

void ToolWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ToolWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    m_toolWidget->close();
}

bool ToolWindow::focusNextPrevChild(bool next)
{
    QWidget *root = m_toolWidget;
    if (auto *scrollArea = qobject_cast<QScrollArea *>(m_toolWidget); scrollArea != nullptr && scrollArea->widget())
        root = scrollArea->widget();
    if (QWidget *target = nextFocusWidgetWithin(root, nullptr, next, true))
        target->setFocus(Qt::TabFocusReason);
    // Reports the move as done even when no target was found, so Qt looks no further.
    return true;
}
