/*
 * Joins a figure widget, which holds the checked state, with an optional label to make a check
 * box, radio button or switch. The mode picks the figure class and the side it stands on. Clicks,
 * the space key and setChecked share one order of decision: a group decides if there is one, a
 * radio button clears its siblings, and the other modes change only themselves. Outside a group,
 * applyChecked sets the figure and then sends toggled.
 */
#include "MCheckBox.h"

#include "DpiScaler.h"
#include "MCheckBoxesGroup.h"
#include "MLabel.h"
#include "MouseClickWatcher.h"
#include "mcheck_box_impl/SwitchFigures.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QPainter>
#include <QStyleOptionFocusRect>

using namespace mcheck_box_impl;

MCheckBox::MCheckBox(Mode mode, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_mode(mode)
{
    setFocusPolicy(Qt::TabFocus);
    recreateFigure();
    // A null text makes no label at all, while an empty text that is not null does.
    if (!text.isNull())
        setText(text);
    auto *watcher = new MouseClickWatcher(this);
    watcher->setHighlightEnabled(true);
    connect(watcher, &MouseClickWatcher::leftButtonClicked, this, &MCheckBox::onClicked);
    m_margins = DpiScaler(this).uniformMargins(2);
    // setText may have built a layout before the margins were set, so it is built again.
    rebuildLayout();
}

MCheckBox::MCheckBox(const QString &text, QWidget *parent)
    : MCheckBox(CheckBox, text, parent)
{
}

MCheckBox::MCheckBox(QWidget *parent)
    : MCheckBox(CheckBox, QString(), parent)
{
}

bool MCheckBox::isChecked() const
{
    return m_figure->isChecked();
}

void MCheckBox::recreateFigure()
{
    // The state lives in the figure, so it is saved before the delete and put back below without
    // animation or a toggled signal. The new figure is in no layout yet; rebuildLayout has to
    // follow.
    const bool checked = m_figure != nullptr && m_figure->isChecked();
    delete m_figure;
    switch (m_mode) {
    case RadioButton:
        m_figure = new RadioButtonFigure(this);
        break;
    case ToggleSwitch:
        m_figure = new ToggleSwitchFigure(this);
        break;
    case RotarySwitch:
        m_figure = new RotarySwitchFigure(this);
        break;
    case UpDownSwitch:
        m_figure = new UpDownSwitchFigure(this);
        break;
    default:
        m_figure = new CheckBoxFigure(this);
        break;
    }
    m_figure->setChecked(checked, false);
}

void MCheckBox::rebuildLayout()
{
    // A widget accepts no second layout while it has one. Deleting the layout leaves the figure
    // and label alive.
    delete layout();
    auto *box = new QHBoxLayout(this);
    // The extra pixel on each side keeps the contents clear of the focus rectangle, which
    // paintEvent draws at m_margins.
    box->setContentsMargins(m_margins + QMargins(1, 1, 1, 1));
    box->setSpacing(static_cast<int>(fontMetrics().averageCharWidth() * 1.2));
    const Qt::Alignment horizontal = m_alignment & Qt::AlignHorizontal_Mask;
    const Qt::Alignment vertical = m_alignment & Qt::AlignVertical_Mask;
    // These modes put the figure before the label; the toggle and up-down switches put it after.
    if (m_mode != ToggleSwitch && m_mode != UpDownSwitch) {
        box->setAlignment(Qt::AlignLeft);
        box->addWidget(m_figure, 0, vertical | Qt::AlignLeft | Qt::AlignVCenter);
        if (m_label != nullptr)
            box->addWidget(m_label, 1, horizontal | Qt::AlignVCenter);
        return;
    }
    if (m_label != nullptr)
        box->addWidget(m_label, 1, horizontal | Qt::AlignVCenter);
    box->addWidget(m_figure, 0, vertical | Qt::AlignRight | Qt::AlignVCenter);
}

void MCheckBox::setText(const QString &text)
{
    if (m_label == nullptr) {
        m_label = new MLabel(text, this);
        m_label->setElideEnabled(true);
        rebuildLayout();
        return;
    }
    const QMetaObject *meta = m_label->metaObject();
    const int index = meta->indexOfProperty("text");
    // The label is set through its text property; a missing property or a refused write falls back
    // to calling setText by name.
    if (index >= 0 && meta->property(index).write(m_label, text))
        return;
    QMetaObject::invokeMethod(m_label, "setText", Q_ARG(QString, text));
}

void MCheckBox::setMode(MCheckBox::Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    recreateFigure();
    rebuildLayout();
}

void MCheckBox::applyChecked(bool isChecked, bool animated)
{
    m_figure->setChecked(isChecked, animated);
    emit toggled(isChecked);
}

void MCheckBox::setRadioChecked(bool isChecked, bool animated)
{
    // A radio button cannot be unchecked from here, so clicking a checked one does nothing; only
    // checking a sibling clears it.
    if (isChecked == this->isChecked() || !isChecked)
        return;
    // toggled(true) goes out before the siblings are cleared, so a receiver can still find two
    // buttons checked at that moment.
    applyChecked(true, animated);
    if (parent() == nullptr)
        return;
    for (QObject *child : parent()->children()) {
        auto *sibling = qobject_cast<MCheckBox *>(child);
        // Only checked radio buttons directly under the same parent and outside any group are
        // cleared.
        if (sibling == nullptr || sibling == this || sibling->m_group != nullptr || sibling->m_mode != RadioButton
            || !sibling->isChecked())
            continue;
        sibling->applyChecked(false, animated);
    }
}

void MCheckBox::setChecked(bool isChecked)
{
    if (m_group != nullptr)
        m_group->setCheckBoxChecked(this, isChecked, false);
    else if (m_mode == RadioButton)
        setRadioChecked(isChecked, false);
    else if (isChecked != this->isChecked())
        applyChecked(isChecked, false);
}

void MCheckBox::toggle()
{
    // The space key comes through here and, outside a group, changes the figure without the
    // animation a mouse click gets.
    if (m_group != nullptr)
        m_group->setCheckBoxChecked(this, !isChecked(), false);
    else if (m_mode == RadioButton)
        setRadioChecked(!isChecked(), false);
    else
        applyChecked(!isChecked(), false);
}

void MCheckBox::onClicked()
{
    if (m_group != nullptr)
        m_group->onCheckBoxClicked(this);
    else if (m_mode == RadioButton)
        setRadioChecked(!isChecked(), true);
    else
        applyChecked(!isChecked(), true);
}

void MCheckBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Holding the key toggles once. The repeats are still accepted, so they do not travel on to
    // the parent.
    if (!event->isAutoRepeat())
        toggle();
    event->accept();
}

void MCheckBox::paintEvent(QPaintEvent *)
{
    if (QApplication::focusWidget() != this)
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = option.rect.marginsRemoved(m_margins);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
