#pragma once

class QWidget;

// The widget Tab (next) or Shift+Tab moves to without leaving root, or null; with wrap, the far end of the
// chain when the near end is reached.
QWidget *nextFocusWidgetWithin(QWidget *root, QWidget *start, bool next, bool wrap);
