#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>

class CloseToTrayPopupWidget;
class SettingsPanelOpener;
class SystemTrayIcon;

// The launcher's window around the server launcher; closing it hides it to the tray or ends the program.
class MainWindow : public QMainWindow
{
public:
    static constexpr int DesignWidth = 540;
    static constexpr int DesignHeight = 400;

    MainWindow();
    // With the server program and the settings panel given, for tests.
    MainWindow(const QString &serverProgram, SettingsPanelOpener *settingsPanelOpener);
    ~MainWindow() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setUp(const std::function<QWidget *()> &createCentralWidget);
    void showCloseToTrayPopup();

    SystemTrayIcon *m_systemTrayIcon = nullptr;
    QPointer<CloseToTrayPopupWidget> m_closeToTrayPopup;
};
