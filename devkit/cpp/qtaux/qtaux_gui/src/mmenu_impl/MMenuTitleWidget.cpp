/*
 * Builds a heading from one label, centred in a horizontal layout and elided when its text does
 * not fit.
 */
#include "MMenuTitleWidget.h"

#include "MLabel.h"

#include <QHBoxLayout>

namespace mmenu_impl {

MMenuTitleWidget::MMenuTitleWidget(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    auto *label = new MLabel(text, this);
    label->setElideEnabled(true);
    label->setContrastLevel(1);
    layout->addWidget(label, 0, Qt::AlignCenter);
}

} // namespace mmenu_impl
