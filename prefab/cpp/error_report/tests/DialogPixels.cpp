/*
 * Checks a rendered picture of the crash report dialog by probing single pixels and one small area
 * per button. The widgets of the reference dialog give the positions, mapped into its coordinates,
 * and the colours are then read from the image at those places.
 */
#include "DialogPixels.h"

#include "impl/CrashReportDialogImpl.h"
#include "impl/ErrorReportEditWidget.h"

#include "MButton.h"
#include "Screenshot.h"

#include <QLabel>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// The darkest lightness in the left part of a button, where its icon lies.
int darkestInIconArea(const QImage &image, const QWidget *button, const QWidget *window)
{
    const QPoint origin = button->mapTo(window, QPoint(0, 0));
    int darkest = 255;
    // The scanned width follows the button's height: at a height of 30, x covers offsets 2 to 29
    // and y covers 2 to 27.
    for (int y = origin.y() + 2; y < origin.y() + button->height() - 2; ++y)
        for (int x = origin.x() + 2; x < origin.x() + button->height(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    return darkest;
}

} // namespace

void expectCrashDialogPixels(const QImage &image, const error_report_impl::CrashReportDialogImpl &reference)
{
    Screenshot::expectNotBlank(image);
    // A size mismatch ends the function here, because positions mapped from the reference would
    // miss their targets in the image.
    ASSERT_EQ(image.size(), reference.size());
    const error_report_impl::ErrorReportEditWidget *widget = reference.editWidget();
    Screenshot::expectColourAt(image, QPoint(2, 2), QColor(0xF1, 0xF1, 0xF1));
    const QTextEdit *edit = widget->textEdit();
    Screenshot::expectColourAt(image, edit->mapTo(&reference, QPoint(edit->width() - 30, edit->height() - 10)),
                               Qt::white);
    // No header: the text area starts right at the top margin.
    EXPECT_FALSE(widget->headerLabel()->isVisible());
    EXPECT_LT(edit->mapTo(&reference, QPoint(0, 0)).y(), 20);
    for (const MButton *button : {widget->saveButton(), widget->copyButton()}) {
        const QPoint inside = button->mapTo(&reference, QPoint(button->width() - 4, 4));
        Screenshot::expectColourAt(image, inside, QColor(0xF5, 0xF5, 0xF5));
        // The plain button colour has a lightness of 245, so a value below 160 needs something
        // darker drawn there.
        EXPECT_LT(darkestInIconArea(image, button, &reference), 160) << button->text().toStdString() << ": icon drawn";
    }
}
