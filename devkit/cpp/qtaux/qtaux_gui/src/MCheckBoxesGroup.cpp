/*
 * Routes the clicks and state changes of its member boxes through one rule: while the group is
 * exclusive, checking a box clears the others, and a request to uncheck a box is ignored.
 */
#include "MCheckBoxesGroup.h"

#include "MCheckBox.h"

MCheckBoxesGroup::MCheckBoxesGroup(QObject *parent)
    : QObject(parent)
{
}

void MCheckBoxesGroup::addCheckBox(MCheckBox *checkBox)
{
    if (m_checkBoxes.contains(checkBox))
        return;
    m_checkBoxes.append(checkBox);
    checkBox->m_group = this;
    // A destroyed member must not stay in the list the exclusive rule walks.
    connect(checkBox, &QObject::destroyed, this, [this, checkBox] { m_checkBoxes.removeAll(checkBox); });
}

void MCheckBoxesGroup::onCheckBoxClicked(MCheckBox *checkBox)
{
    // Listeners run before the state changes, so isChecked() still gives the old value here.
    emit checkBoxClicked(checkBox);
    setCheckBoxChecked(checkBox, !checkBox->isChecked(), true);
}

void MCheckBoxesGroup::setCheckBoxChecked(MCheckBox *checkBox, bool checked, bool animated)
{
    if (checked == checkBox->isChecked())
        return;
    if (m_exclusive && !checked)
        return;
    // The new box is checked before the old one is cleared, so a switch passes through two checked
    // boxes, not none.
    checkBox->applyChecked(checked, animated);
    if (!m_exclusive)
        return;
    for (MCheckBox *other : std::as_const(m_checkBoxes)) {
        if (other != checkBox && other->isChecked())
            other->applyChecked(false, animated);
    }
}
