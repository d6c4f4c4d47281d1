#pragma once

#include <QWidget>

namespace mmenu_impl {

// A centred, muted heading inside a menu section.
class MMenuTitleWidget : public QWidget
{
public:
    MMenuTitleWidget(const QString &text, QWidget *parent = nullptr);
};

} // namespace mmenu_impl
