#pragma once

#include <QPointer>
#include <QProcess>
#include <QWidget>

class FileSystemEntityLineEdit;
class GreenTimer;
class ListenHostComboBox;
class MButton;
class MLabel;
class MLineEdit;
class ProcessViewer;
class SettingsPanelOpener;

// The launcher's working area: the launch fields, Start/Stop, and the server child process it keeps running
// from the moment the user starts it until the user stops it or the launcher ends.
class CentralWidget : public QWidget
{
public:
    static constexpr int RestartDelayMillis = 2000;
    static constexpr int ProcessWaitMillis = 2000;

    // Starts the server program that lies beside the launcher.
    explicit CentralWidget(QWidget *parent);
    CentralWidget(const QString &serverProgram, SettingsPanelOpener *settingsPanelOpener, QWidget *parent);
    ~CentralWidget() override;

    void start();
    void restart();
    void stop();

    bool validateMainOptions() const;
    static QStringList serverArguments();

private:
    void saveOptions();
    void stopProcess();
    void updateControls(bool running);
    void onProcessStateChanged(QProcess::ProcessState state);
    void onProcessErrorOccurred(QProcess::ProcessError error);
    void onOptionEdited();
    void onOptionEditingFinished();
    // Keeps an edit still in its field, then stops the server.
    void onAboutToQuit();
    void openSettings();
    void createWidgets();
    void connectSignals();
    void createLayout();

    QPointer<QProcess> m_process;
    MLabel *m_listenHostLabel = nullptr;
    ListenHostComboBox *m_listenHostComboBox = nullptr;
    MLabel *m_listenPortLabel = nullptr;
    MLineEdit *m_listenPortLineEdit = nullptr;
    MLabel *m_storageDirLabel = nullptr;
    FileSystemEntityLineEdit *m_storageDirLineEdit = nullptr;
    MLabel *m_otherOptionsLabel = nullptr;
    MLineEdit *m_otherOptionsLineEdit = nullptr;
    MButton *m_clearLogButton = nullptr;
    MButton *m_settingsButton = nullptr;
    MButton *m_startStopButton = nullptr;
    ProcessViewer *m_processViewer = nullptr;
    GreenTimer *m_restartTimer = nullptr;
    SettingsPanelOpener *m_settingsPanelOpener = nullptr;
    bool m_keepRunning = false;
    bool m_optionsChanged = false;
};
