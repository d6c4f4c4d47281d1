#pragma once

#include <QList>
#include <QObject>

class QWidget;

// Makes slave windows follow their master: shown, raised and activated with it in the order the user last
// activated them, and hidden with it (but left alone when it is only minimized).
class WindowShowHideRepeater : public QObject
{
    Q_OBJECT

public:
    explicit WindowShowHideRepeater(QWidget *master);
    ~WindowShowHideRepeater() override;

    // The repeater of the window, made on first use.
    static WindowShowHideRepeater *forWindow(QWidget *window);
    void addSlaveWindow(QWidget *window);

    // The master first, then the windows in activation order, most recent last.
    const QList<QWidget *> &windows() const { return m_windows; }
    bool isBusy() const { return m_busy; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showAll();

    QWidget *m_master;
    QList<QWidget *> m_windows;
    bool m_busy = false;
};
