/*
 * Declares a widget whose checked state lives in its figure and can be governed by a group.
 * MCheckBoxesGroup is a friend: it writes m_group when a box is added and later sets the state
 * through applyChecked, which skips the exclusive rule that the group has already worked out. The
 * toggled signal carries the new state to listeners.
 */
#pragma once

#include "MCheckBoxesGroup.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

class MLabel;

namespace mcheck_box_impl {
class AbstractSwitchFigure;
}

// The kit's two-state control: a drawn figure (box, radio, toggle, rotary or chevron) and an optional label.
class MCheckBox : public QWidget
{
    Q_OBJECT

public:
    enum Mode : int { CheckBox = 0, RadioButton = 1, ToggleSwitch = 2, RotarySwitch = 3, UpDownSwitch = 4 };

    MCheckBox(Mode mode, const QString &text, QWidget *parent = nullptr);
    explicit MCheckBox(const QString &text, QWidget *parent = nullptr);
    explicit MCheckBox(QWidget *parent = nullptr);

    bool isChecked() const;
    Mode mode() const { return m_mode; }
    mcheck_box_impl::AbstractSwitchFigure *figure() const { return m_figure; }
    // Starts as null and the label is optional, so check it before use.
    MLabel *label() const { return m_label; }
    MCheckBoxesGroup *group() const { return m_group; }

signals:
    void toggled(bool isChecked);

public slots:
    void setText(const QString &text);
    void setChecked(bool isChecked);
    void toggle();
    void setMode(MCheckBox::Mode mode);

protected slots:
    virtual void onClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class MCheckBoxesGroup;

    void recreateFigure();
    void rebuildLayout();
    void setRadioChecked(bool isChecked, bool animated);
    // Sets the figure and announces it, with no group or radio rule.
    void applyChecked(bool isChecked, bool animated);

    Mode m_mode;
    mcheck_box_impl::AbstractSwitchFigure *m_figure = nullptr;
    MLabel *m_label = nullptr;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Turns null by itself when the group is destroyed, so group() can return null for a box that
    // once had one.
    QPointer<MCheckBoxesGroup> m_group;
    QMargins m_margins;
};
