/*
 * Walks Qt's circular focus chain from a start widget to find the next one inside a root that can
 * take the focus.
 */
#include "FocusUtil.h"

#include <QWidget>

namespace {

bool acceptsFocus(const QWidget *widget)
{
    return widget->focusPolicy() != Qt::NoFocus && widget->isVisible() && widget->isEnabled();
}

QWidget *stepped(QWidget *widget, bool next)
{
    return next ? widget->nextInFocusChain() : widget->previousInFocusChain();
}

} // namespace

QWidget *nextFocusWidgetWithin(QWidget *root, QWidget *start, bool next, bool wrap)
{
    if (!start)
        start = root->focusWidget() ? root->focusWidget() : root;
    // The chain is a ring, so the walk ends on returning to start or on leaving root; root is not
    // its own ancestor and ends it too.
    for (QWidget *w = stepped(start, next); w && w != start && root->isAncestorOf(w); w = stepped(w, next)) {
        if (acceptsFocus(w))
            return w;
    }
    if (!wrap)
        return nullptr;
    // Walking the other way to the last fitting widget finds the opposite end.
    QWidget *farthest = nullptr;
    for (QWidget *w = stepped(start, !next); w && w != start && root->isAncestorOf(w); w = stepped(w, !next)) {
        if (acceptsFocus(w))
            farthest = w;
    }
    return farthest;
}
