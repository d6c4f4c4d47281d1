#pragma once

#include <QRect>
#include <QWidget>

class ToolWidget;

// The top-level window of an undocked tool, placed over the window that was active or under the cursor.
class ToolWindow : public QWidget
{
    Q_OBJECT

public:
    ToolWindow(ToolWidget *toolWidget, QWidget *parent = nullptr);
    ~ToolWindow() override;

    ToolWidget *toolWidget() const { return m_toolWidget; }
    bool hasHeightForWidth() const override { return false; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void place();

    ToolWidget *m_toolWidget;
    QRect m_anchorRect;
};
