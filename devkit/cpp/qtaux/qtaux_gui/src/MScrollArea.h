#pragma once

#include <QScrollArea>

// The kit's scroll area: no frame, floating scroll bars, the content's own size hints and its window title.
class MScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit MScrollArea(QWidget *content, QWidget *parent = nullptr);

    void setWidget(QWidget *widget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override;

protected:
    bool viewportEvent(QEvent *event) override;
};
