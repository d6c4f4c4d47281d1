#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

class MPalette;

// What a figure painter needs to draw a figure without a widget.
struct SwitchFigurePaintParams
{
    QSize size = QSize(16, 16);
    double devicePixelRatio = 1.0;
    MPalette *palette;
    bool enabled = true;
    bool checked = false;
    // Toggle switch only: 0 is off (knob left), 1 is on (knob right).
    double progress = 0.0;

    SwitchFigurePaintParams();
};

QImage paintCheckBoxFigure(const SwitchFigurePaintParams &params);
QImage paintRadioButtonFigure(const SwitchFigurePaintParams &params);
QImage paintRotarySwitchFigure(const SwitchFigurePaintParams &params);
QImage paintToggleSwitchFigure(const SwitchFigurePaintParams &params);
QImage paintUpDownSwitchFigure(const SwitchFigurePaintParams &params);

namespace mcheck_box_impl {

// Each 8-bit channel moved from `from` towards `to` by x, truncated.
QColor interpolateColor(const QColor &from, const QColor &to, double x);
// The colour unchanged when enabled, otherwise washed out towards the background.
QColor disabledFigureColor(const SwitchFigurePaintParams &params, const QColor &colour);

} // namespace mcheck_box_impl
