/*
 * Runs the Torvex server as a child process behind a form of launch fields. An edit marks the
 * options as changed; leaving the field, starting or quitting writes them to the global config,
 * and the command line is built from that config, not from the fields. m_keepRunning holds the
 * wish to run, m_process the actual state: when the child ends while the wish stands, the restart
 * timer leads back to start(). Code that ends the run has to clear the wish before the child ends,
 * or the state handler arms the timer.
 */
#include "server_launch/CentralWidget.h"

#include "output_view/ProcessViewer.h"
#include "server_launch/LaunchOptionsValidator.h"
#include "server_launch/ListenHostComboBox.h"
#include "server_launch/ServerArguments.h"
#include "server_launch/SettingsPanelOpener.h"

#include "config/Config.h"
#include "config/PathUtil.h"

#include "FileSystemEntityLineEdit.h"
#include "Glyphs.h"
#include "InfoButton.h"
#include "MButton.h"
#include "MButtonStyleBase.h"
#include "MLabel.h"
#include "MLineEdit.h"
#include "green_timer/GreenTimer.h"
#include "startup/StartupManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QTimer>

#include <signal.h>
#include <sys/prctl.h>

namespace {

const QString hostPortInfo = QStringLiteral(
    "The Listen Host and Port together represent a unique identifier for the Torvex server on the network. Torvex "
    "client must use the same values to connect to the Torvex server.");
const QString storageInfo = QStringLiteral(
    "The Storage Directory contains the message history database and attachment files. This location must be "
    "writable.");
const QString otherOptionsInfo =
    QStringLiteral("The Torvex server has optional command line arguments that you can enter here.");

// A flat glyph button without text; its tool tip names it.
MButton *createGlyphButton(const SvgIcon &glyph, const QString &toolTip, const QString &objectName, QWidget *parent)
{
    auto *button = new MButton(glyph, parent);
    button->setToolTip(toolTip);
    button->setObjectName(objectName);
    button->setButtonStyle(MButtonStyleLight::instance());
    // Reached by Tab but not by a click, so clicking the button leaves the focus, and a pending
    // edit, in its field.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// A launcher that dies without stopping its server must not leave it holding the database lock.
void endWithParent()
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}

} // namespace

CentralWidget::CentralWidget(QWidget *parent)
    : CentralWidget(PathUtil::torvexServerAppPathName(), SettingsPanelOpener::toolPanel(), parent)
{
}

CentralWidget::CentralWidget(const QString &serverProgram, SettingsPanelOpener *settingsPanelOpener,
                             QWidget *parent)
    : QWidget(parent)
    , m_settingsPanelOpener(settingsPanelOpener)
{
    // The timer and the process come before the widgets: createWidgets() hands m_process to the
    // viewer, and the state handler uses the timer.
    m_restartTimer = new GreenTimer(this);
    m_restartTimer->setSingleShot(true);
    m_restartTimer->setInterval(RestartDelayMillis);
    connect(m_restartTimer, &GreenTimer::timeout, this, &CentralWidget::restart);

    m_process = new QProcess(this);
    m_process->setProgram(serverProgram);
    // The server runs in its own program's directory, whatever directory the launcher was started
    // from.
    m_process->setWorkingDirectory(QFileInfo(serverProgram).absolutePath());
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // The signal is tied to the thread that starts the child: the GUI thread, which lives as long as the launcher.
    m_process->setChildProcessModifier(endWithParent);
    connect(m_process, &QProcess::stateChanged, this, &CentralWidget::onProcessStateChanged);
    connect(m_process, &QProcess::errorOccurred, this, &CentralWidget::onProcessErrorOccurred);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &CentralWidget::onAboutToQuit);

    createWidgets();
    const ServerLaunchConfig &config = Config::global()->serverLaunchConfig();
    // The fields are filled before connectSignals(), so loading the stored values does not count
    // as an edit.
    m_listenHostComboBox->setEditText(config.m_listenHost);
    m_listenPortLineEdit->setText(QString::number(config.m_listenPort));
    m_storageDirLineEdit->setText(config.m_storageDir);
    m_otherOptionsLineEdit->setText(config.m_otherOptions);
    connectSignals();
    createLayout();
    // Besides enabling the fields, this first call gives the Start/Stop button its text and its
    // connection.
    updateControls(false);

    if (Config::global()->generalConfig().m_startAtSystemStartup && StartupManager::wasStartedAtSystemStartup())
        QTimer::singleShot(0, this, &CentralWidget::start);
}

CentralWidget::~CentralWidget()
{
    // The process is stopped here, while the controls still exist, because its state change calls
    // updateControls(). Left to the base class, the child objects would be destroyed after this
    // class's part is gone.
    m_keepRunning = false;
    m_restartTimer->stop();
    updateControls(false);
    stopProcess();
}

void CentralWidget::start()
{
    // Starting counts as started too, so a second call cannot disturb a launch under way.
    if (m_process->state() != QProcess::NotRunning) {
        qDebug() << "Server is already started.";
        return;
    }
    // Pending edits are stored before the check, because the arguments come from the config while
    // the check reads the fields. With 65537 typed as the port, the config keeps its old port and
    // the check then refuses the typed text, so nothing starts with a port the user does not see.
    if (m_optionsChanged) {
        saveOptions();
        m_optionsChanged = false;
    }
    if (!validateMainOptions())
        return;
    const QStringList arguments = serverArguments();
    qInfo() << "Starting server with options:" << ServerArguments::displayText(arguments);
    // Set before the launch, so that even a server that exits at once is restarted.
    m_keepRunning = true;
    m_process->setArguments(arguments);
    m_process->start(QIODevice::ReadWrite);
}

void CentralWidget::restart()
{
    // Rechecked at the timeout, so a restart happens only while the wish to run still stands.
    if (!m_keepRunning)
        return;
    qDebug() << "Restarting...";
    start();
}

void CentralWidget::stop()
{
    // The order matters: stopProcess() waits for the child, and the wait itself delivers the
    // NotRunning state. With the flag still set, the handler would arm the restart timer. The
    // timer is stopped as well, for a stop during the pause between two runs, when there is no
    // child to end.
    m_keepRunning = false;
    m_restartTimer->stop();
    updateControls(false);
    stopProcess();
}

bool CentralWidget::validateMainOptions() const
{
    return LaunchOptionsValidator::validate(m_listenHostComboBox->currentText(), m_listenPortLineEdit->text(),
                                            m_storageDirLineEdit->text());
}

QStringList CentralWidget::serverArguments()
{
    return ServerArguments::fromConfig(Config::global()->serverLaunchConfig());
}

void CentralWidget::saveOptions()
{
    // The section is replaced as a whole, so all four values are filled in. The fields keep the
    // text as typed; only the stored copy is trimmed and the host lower-cased.
    ServerLaunchConfig config;
    config.m_listenHost = m_listenHostComboBox->currentText().trimmed().toLower();
    config.m_listenPort = LaunchOptionsValidator::portToStore(m_listenPortLineEdit->text(),
                                                              Config::global()->serverLaunchConfig().m_listenPort);
    config.m_storageDir = m_storageDirLineEdit->text().trimmed();
    config.m_otherOptions = m_otherOptionsLineEdit->text().trimmed();
    Config::global()->setCommonConfigSection(config);
}

// Ends the child and blocks the caller meanwhile: up to 2000 ms for a launch still under way, then
// up to 2000 ms for the server to react to terminate().
void CentralWidget::stopProcess()
{
    if (!m_process)
        return;
    if (m_process->state() == QProcess::Starting)
        m_process->waitForStarted(ProcessWaitMillis);
    // Covers a child that never ran, one that ended earlier and one whose launch just failed in
    // the wait above.
    if (m_process->state() == QProcess::NotRunning)
        return;
    m_process->terminate();
    if (m_process->waitForFinished(ProcessWaitMillis)) {
        if (m_process->exitStatus() == QProcess::NormalExit)
            qInfo().noquote() << QStringLiteral("Server stopped. Exit code: %1.").arg(m_process->exitCode());
        else
            qWarning().noquote() << "Server crashed while stopping.";
        return;
    }
    qWarning().noquote() << QStringLiteral("Server did not stop within %1 ms and is killed.").arg(ProcessWaitMillis);
    // Not waited for here: after stop(), the NotRunning state arrives later through the event
    // loop.
    m_process->kill();
}

// Switches the form between its two modes. The single button changes its slot: the old connection
// is cut and the new one made as unique, so calling this twice with the same value still leaves
// one connection and one call per click.
void CentralWidget::updateControls(bool running)
{
    m_listenHostComboBox->setEnabled(!running);
    m_listenPortLineEdit->setEnabled(!running);
    m_storageDirLineEdit->setEnabled(!running);
    m_otherOptionsLineEdit->setEnabled(!running);
    if (running) {
        m_startStopButton->setText(QStringLiteral("Stop"));
        disconnect(m_startStopButton, &MButton::clicked, this, &CentralWidget::start);
        connect(m_startStopButton, &MButton::clicked, this, &CentralWidget::stop, Qt::UniqueConnection);
    } else {
        m_startStopButton->setText(QStringLiteral("Start"));
        disconnect(m_startStopButton, &MButton::clicked, this, &CentralWidget::stop);
        connect(m_startStopButton, &MButton::clicked, this, &CentralWidget::start, Qt::UniqueConnection);
    }
}

void CentralWidget::onProcessStateChanged(QProcess::ProcessState state)
{
    // Running needs no step of its own, since the controls already changed at Starting.
    if (state == QProcess::Starting) {
        updateControls(true);
    } else if (state == QProcess::NotRunning) {
        // While a restart is due the controls stay in running mode, so the button still says Stop
        // and a click cancels the restart. An armed timer is left alone, so its delay is not
        // prolonged.
        if (!m_keepRunning)
            updateControls(false);
        else if (!m_restartTimer->isActive())
            m_restartTimer->start();
    }
}

void CentralWidget::onProcessErrorOccurred(QProcess::ProcessError error)
{
    // Other errors pass: a crash is followed by NotRunning and so by a restart. A program that
    // cannot be started would fail again every 2000 ms, so here the wish to run is dropped, along
    // with a timer the state handler may already have armed.
    if (error != QProcess::FailedToStart)
        return;
    m_keepRunning = false;
    m_restartTimer->stop();
    updateControls(false);
}

void CentralWidget::onOptionEdited()
{
    // Only marks the edit; writing waits for the end of editing, so half-typed values do not reach
    // the config with each key.
    m_optionsChanged = true;
}

void CentralWidget::onAboutToQuit()
{
    // An edit still in its field is kept as leaving the field would keep it.
    onOptionEditingFinished();
    stop();
}

void CentralWidget::onOptionEditingFinished()
{
    // Leaving a field without an edit writes nothing.
    if (!m_optionsChanged)
        return;
    saveOptions();
    m_optionsChanged = false;
}

void CentralWidget::openSettings()
{
    m_settingsPanelOpener->open(this);
}

void CentralWidget::createWidgets()
{
    m_listenHostLabel = new MLabel(QStringLiteral("Listen Host:"), this);
    m_listenHostComboBox = new ListenHostComboBox(this);
    m_listenHostComboBox->setObjectName(QStringLiteral("listenHost"));
    m_listenPortLabel = new MLabel(QStringLiteral("Port:"), this);
    m_listenPortLineEdit = new MLineEdit(this);
    m_listenPortLineEdit->setObjectName(QStringLiteral("listenPort"));
    m_listenPortLineEdit->setFixedWidth(100);
    m_storageDirLabel = new MLabel(QStringLiteral("Storage Directory:"), this);
    m_storageDirLineEdit = new FileSystemEntityLineEdit(true, this);
    m_storageDirLineEdit->setObjectName(QStringLiteral("storageDir"));
    m_otherOptionsLabel = new MLabel(QStringLiteral("Other Options:"), this);
    m_otherOptionsLineEdit = new MLineEdit(this);
    m_otherOptionsLineEdit->setObjectName(QStringLiteral("otherOptions"));
    m_startStopButton = new MButton(this);
    m_startStopButton->setObjectName(QStringLiteral("startStop"));
    // Because a click does not take the focus, the field being edited does not report the end of
    // editing; start() therefore stores the edit itself.
    m_startStopButton->setFocusPolicy(Qt::TabFocus);
    m_clearLogButton =
        createGlyphButton(Glyphs::broom(), QStringLiteral("Clear log"), QStringLiteral("clearLog"), this);
    m_settingsButton =
        createGlyphButton(Glyphs::settings(), QStringLiteral("Settings"), QStringLiteral("settings"), this);
    m_processViewer = new ProcessViewer(this);
    m_processViewer->setObjectName(QStringLiteral("processViewer"));
    m_processViewer->setProcess(m_process);
    m_processViewer->setFocusPolicy(Qt::NoFocus);
}

void CentralWidget::connectSignals()
{
    const QList<MLineEdit *> lineEdits{m_listenPortLineEdit, m_storageDirLineEdit, m_otherOptionsLineEdit};
    // The combo box reports text changes itself, which lets it mute them while it refills its
    // list. The end of editing is known only to its inner line edit, which exists because the box
    // is editable.
    connect(m_listenHostComboBox, &QComboBox::editTextChanged, this, &CentralWidget::onOptionEdited);
    for (MLineEdit *lineEdit : lineEdits)
        connect(lineEdit, &QLineEdit::textChanged, this, &CentralWidget::onOptionEdited);
    connect(m_listenHostComboBox->lineEdit(), &QLineEdit::editingFinished, this,
            &CentralWidget::onOptionEditingFinished);
    for (MLineEdit *lineEdit : lineEdits)
        connect(lineEdit, &QLineEdit::editingFinished, this, &CentralWidget::onOptionEditingFinished);
    connect(m_clearLogButton, &MButton::clicked, m_processViewer, &ProcessViewer::clear);
    connect(m_settingsButton, &MButton::clicked, this, &CentralWidget::openSettings);
}

void CentralWidget::createLayout()
{
    const Qt::Alignment rightCentred = Qt::AlignRight | Qt::AlignVCenter;
    // A grid of nine columns. The two long fields span columns 1 to 7, which leaves column 8 for
    // their info buttons, and the viewer spans all nine.
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_listenHostLabel, 0, 0, rightCentred);
    layout->addWidget(m_listenHostComboBox, 0, 1, Qt::AlignVCenter);
    layout->addWidget(m_listenPortLabel, 0, 2, Qt::AlignVCenter);
    layout->addWidget(m_listenPortLineEdit, 0, 3, Qt::AlignVCenter);
    layout->addWidget(new InfoButton(hostPortInfo, this), 0, 4, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_clearLogButton, 0, 5, rightCentred);
    layout->addWidget(m_settingsButton, 0, 6, Qt::AlignVCenter);
    layout->addWidget(m_startStopButton, 0, 7, Qt::AlignVCenter);
    layout->addWidget(m_storageDirLabel, 1, 0, rightCentred);
    layout->addWidget(m_storageDirLineEdit, 1, 1, 1, 7, Qt::AlignVCenter);
    layout->addWidget(new InfoButton(storageInfo, this), 1, 8, Qt::AlignVCenter);
    layout->addWidget(m_otherOptionsLabel, 2, 0, rightCentred);
    layout->addWidget(m_otherOptionsLineEdit, 2, 1, 1, 7, Qt::AlignVCenter);
    layout->addWidget(new InfoButton(otherOptionsInfo, this), 2, 8, Qt::AlignVCenter);
    layout->addWidget(m_processViewer, 3, 0, 1, 9);
    // Spare height goes to the viewer. Spare width goes to column 4, where the info button is held
    // left beside the port, so the three buttons after it sit at the right edge.
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(4, 1);
}
