/*
 * Declares the title strip of a docked tool, which reports clicks through two signals and leaves
 * the acting to whoever connects to them.
 */
#pragma once

#include <QWidget>

class MButton;
class MLabel;

// The bar above a docked tool: its title, and undock and close buttons.
class ToolWidgetTitleBar : public QWidget
{
    Q_OBJECT

public:
    ToolWidgetTitleBar(QWidget *tool, QWidget *parent);
    ~ToolWidgetTitleBar() override;

    MLabel *titleLabel() const { return m_titleLabel; }
    MButton *undockButton() const { return m_undockButton; }
    MButton *closeButton() const { return m_closeButton; }

    // Setting the state it already has does nothing; a change rebuilds the layout.
    void setMaximized(bool maximized);

signals:
    void closeRequested();
    void undockRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildLayout();

    MLabel *m_titleLabel;
    MButton *m_undockButton;
    MButton *m_closeButton;
    bool m_maximized = false;
};
