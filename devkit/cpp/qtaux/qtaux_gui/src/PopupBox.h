#pragma once

#include <QWidget>

class MScrollArea;

// The base of the kit's popup boxes: shown in a scroll area inside a new overlay over its window.
class PopupBox : public QWidget
{
    Q_OBJECT

public:
    explicit PopupBox(QWidget *parent = nullptr);
    ~PopupBox() override;

    void popup();
    void showIn(QWidget *host);
    void setCentered(bool centered) { m_centered = centered; }
    void setAutoAdjustSize(bool autoAdjustSize);
    MScrollArea *scrollArea() const { return m_scrollArea; }

protected:
    bool event(QEvent *event) override;

private:
    MScrollArea *m_scrollArea = nullptr;
    bool m_centered = false;
    bool m_autoAdjustSize = false;
};
