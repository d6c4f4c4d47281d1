#pragma once

#include <QWidgetAction>

// The browse button at the end of a path field: a flat folder button that takes no focus.
class OpenFileDialogAction : public QWidgetAction
{
public:
    explicit OpenFileDialogAction(QObject *parent = nullptr);

protected:
    QWidget *createWidget(QWidget *parent) override;
    void deleteWidget(QWidget *widget) override;
};
