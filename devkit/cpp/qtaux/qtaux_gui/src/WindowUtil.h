#pragma once

#include <QMargins>

class QWidget;
class QWindow;

// Brings a window to the front, restoring it from minimized, and makes it active.
void showAndActivateWindow(QWidget *window);
// Hides a visible, not minimized window; shows and activates any other.
void toggleWindowShown(QWidget *window);
// The margins between a window's frame and its client area; zero for a widget that is not a window.
QMargins windowFrameMargins(const QWidget *widget);
// Switches a native title bar between the light and the dark look. X11 window managers draw the frame in
// their own theme, so on Linux only the argument is checked.
void setDarkWindowFrame(QWindow *window, bool dark);
