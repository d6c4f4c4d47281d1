#pragma once

#include <QSystemTrayIcon>

class QWidget;

// The launcher in the tray: a click shows or hides the window, the context menu offers the same and Quit.
class SystemTrayIcon : public QSystemTrayIcon
{
public:
    explicit SystemTrayIcon(QWidget *window);

    QWidget *window() const { return m_window; }

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    QWidget *m_window = nullptr;
};
