#pragma once

#include "PopupBoxSection.h"

namespace mmenu_impl {

// One rounded panel of a menu: its rows stacked, each with a hairline above it, separators as filled bands.
class MMenuSection : public PopupBoxSection
{
    Q_OBJECT

public:
    explicit MMenuSection(QWidget *parent = nullptr);
    ~MMenuSection() override;

    void addWidget(QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace mmenu_impl
