/*
 * Paints a whole window of standard widgets in the kit's style and checks its colours in a
 * screenshot. A scope object installs the style first, then the gallery builds its widgets, shoot
 * brings them into their focused, hovered and menu-open states and saves the picture, and
 * checkGallery probes it at positions computed from the live widgets. Probes are given in logical
 * coordinates and multiplied by the image's scale, so the same checks serve the normal run and the
 * one at a factor of 2. The test needs a window that can become active and a pointer that can be
 * moved.
 */
#include "MPalette.h"
#include "MStyle.h"
#include "Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The application wears the kit's style while a gallery test runs, and the platform look again afterwards.
class KitStyleScope
{
public:
    // QApplication takes ownership of the style it is given and deletes the one it replaces, so
    // neither line leaves a style to be freed here.
    KitStyleScope() { QApplication::setStyle(MStyle::create(QStyleFactory::create(QStringLiteral("Fusion")))); }
    ~KitStyleScope() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
};

// One of each standard widget the kit repaints, in the kit's palette.
class StyleGallery : public QWidget
{
public:
    StyleGallery()
    {
        // checkGallery probes this palette's window colour near the bottom right corner, where no
        // widget lies.
        setPalette(MPalette::defaultPalette()->qPalette());
        setAutoFillBackground(true);
        // Most widgets below are created without a parent. The layouts hand them to the gallery or
        // to the group box, which then deletes them.
        auto *outer = new QHBoxLayout(this);
        auto *menuBar = new QMenuBar;
        outer->setMenuBar(menuBar);
        // The open menu drops into this empty column and hides none of the other widgets.
        outer->addSpacing(175);
        auto *layout = new QVBoxLayout;
        outer->addLayout(layout);
        menu = menuBar->addMenu(QStringLiteral("&File"));
        open = menu->addAction(QStringLiteral("Open"));
        open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
        menu->addMenu(QStringLiteral("Recent"))->addAction(QStringLiteral("notes.txt"));
        menu->addSeparator();
        quit = menu->addAction(QStringLiteral("Quit"));
        menuBar->addMenu(QStringLiteral("&Help"));

        auto *fields = new QHBoxLayout;
        auto *combo = new QComboBox;
        combo->addItems({QStringLiteral("Combo box"), QStringLiteral("Second")});
        fields->addWidget(combo);
        fields->addWidget(new QSpinBox);
        edit = new QLineEdit(QStringLiteral("Focused edit"));
        fields->addWidget(edit);
        layout->addLayout(fields);

        auto *group = new QGroupBox(QStringLiteral("Group box"));
        auto *toggles = new QHBoxLayout(group);
        auto *on = new QCheckBox(QStringLiteral("On"));
        on->setChecked(true);
        auto *disabled = new QCheckBox(QStringLiteral("Disabled"));
        disabled->setChecked(true);
        disabled->setEnabled(false);
        auto *radioOn = new QRadioButton(QStringLiteral("On"));
        // Radio buttons with the same parent exclude each other, so this is the only one of the
        // three that is checked.
        radioOn->setChecked(true);
        auto *radioDisabled = new QRadioButton(QStringLiteral("Disabled"));
        radioDisabled->setEnabled(false);
        // The list type is spelled out because check boxes and radio buttons have different
        // pointer types, from which no common element type is deduced.
        for (QWidget *toggle : std::initializer_list<QWidget *>{on, new QCheckBox(QStringLiteral("Off")), disabled,
                                                                radioOn, new QRadioButton(QStringLiteral("Off")),
                                                                radioDisabled})
            toggles->addWidget(toggle);
        layout->addWidget(group);

        auto *sliders = new QHBoxLayout;
        filled = new QSlider(Qt::Horizontal);
        filled->setValue(60);
        ticked = new QSlider(Qt::Horizontal);
        ticked->setTickPosition(QSlider::TicksBelow);
        ticked->setTickInterval(10);
        ticked->setValue(30);
        for (QSlider *slider : {filled, ticked}) {
            // A QSlider starts with the range 0 to 99, so the values 60 and 30 set above are kept
            // when the range is widened here.
            slider->setRange(0, 100);
            slider->setFixedWidth(200);
            sliders->addWidget(slider);
        }
        layout->addLayout(sliders);

        auto *lower = new QHBoxLayout;
        list = new QListWidget;
        list->addItems({QStringLiteral("Plain row"), QStringLiteral("Selected row"), QStringLiteral("Hovered row"),
                        QStringLiteral("Last row")});
        // Makes row 1 current and thereby selected, while shoot hovers row 2, so both looks can be
        // probed in one picture.
        list->setCurrentRow(1);
        list->setMouseTracking(true);
        // Makes Qt send hover events to the viewport and repaint it when the pointer enters or
        // leaves.
        list->viewport()->setAttribute(Qt::WA_Hover);
        list->setFixedSize(200, 110);
        lower->addWidget(list);
        auto *tabs = new QTabWidget;
        for (const char *name : {"First", "Second", "Third"})
            tabs->addTab(new QWidget, QString::fromLatin1(name));
        lower->addWidget(tabs);
        layout->addLayout(lower);
        setFixedSize(636, 360);
    }

    // The widget must be a descendant of the gallery, as mapTo requires.
    QPoint inWindow(const QWidget *widget, QPoint point) const { return widget->mapTo(this, point); }

    // These pointers are set in the constructor for shoot and checkGallery. The widget tree owns
    // the objects, so they are valid only as long as the gallery lives.
    QMenu *menu = nullptr;
    QAction *open = nullptr;
    QAction *quit = nullptr;
    QLineEdit *edit = nullptr;
    QSlider *filled = nullptr;
    QSlider *ticked = nullptr;
    QListWidget *list = nullptr;
};

// Shows the gallery with the pointer on the third list row and the file menu open on its first row.
QImage shoot(StyleGallery &gallery, const QString &name)
{
    gallery.show();
    gallery.activateWindow();
    // Keyboard focus takes effect only in an active window, so the wait comes before setFocus.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&gallery));
    gallery.edit->setFocus();
    const QListWidget *rows = gallery.list;
    // Item rectangles are in viewport coordinates, not in those of the list, whose frame would
    // shift them.
    QCursor::setPos(rows->viewport()->mapToGlobal(rows->visualItemRect(rows->item(2)).center()));
    QCoreApplication::processEvents();
    // The zero timer does not open the menu here but when events are next processed, after the
    // call above has dealt with the pointer's move. Tying it to the gallery drops the call if the
    // gallery is gone by then.
    QTimer::singleShot(0, &gallery, [&gallery] {
        // Just below the menu bar, the menu's parent.
        gallery.menu->popup(gallery.mapToGlobal(QPoint(4, gallery.menu->parentWidget()->height())));
        gallery.menu->setActiveAction(gallery.open);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(gallery.menu));
        // The menu grabs the pointer, so the row under it hears of the pointer once more by hand.
        QListWidget *list = gallery.list;
        const QPointF row = list->visualItemRect(list->item(2)).center();
        // Old and new position are the same, as only the row under the pointer matters. sendEvent
        // delivers at once, so the event can live on the stack.
        QHoverEvent hover(QEvent::HoverMove, row, list->viewport()->mapToGlobal(row), row);
        QCoreApplication::sendEvent(list->viewport(), &hover);
    });
    return Screenshot::save(&gallery, name);
}

// Turns a logical point into a device pixel, cutting off fractions: at scale 2, (30, 12) reads
// pixel (60, 24).
QColor pixelAt(const QImage &image, QPoint logical, double scale)
{
    return image.pixelColor(int(logical.x() * scale), int(logical.y() * scale));
}

// The bounds are sorted for each channel, so low need not be the smaller one in all three. With
// reds 0x19 and 0x1B, that is 25 and 27, and a tolerance of 3, a red from 22 to 30 passes.
void expectBetween(const QColor &c, const QColor &low, const QColor &high, int tolerance)
{
    EXPECT_GE(c.red(), std::min(low.red(), high.red()) - tolerance) << c.name().toStdString();
    EXPECT_LE(c.red(), std::max(low.red(), high.red()) + tolerance) << c.name().toStdString();
    EXPECT_GE(c.green(), std::min(low.green(), high.green()) - tolerance) << c.name().toStdString();
    EXPECT_LE(c.green(), std::max(low.green(), high.green()) + tolerance) << c.name().toStdString();
    EXPECT_GE(c.blue(), std::min(low.blue(), high.blue()) - tolerance) << c.name().toStdString();
    EXPECT_LE(c.blue(), std::max(low.blue(), high.blue()) + tolerance) << c.name().toStdString();
}

void checkGallery(const QImage &image, const StyleGallery &gallery)
{
    Screenshot::expectNotBlank(image);
    // Leaves this function before a null image, whose width is 0, is used for the scale and the
    // probes.
    ASSERT_FALSE(image.isNull());
    // At a factor of 2 the image is 1272 pixels wide for 636 logical ones, which gives 2.0.
    const double scale = double(image.width()) / gallery.width();
    const auto at = [&](QPoint logical) { return QPoint(int(logical.x() * scale), int(logical.y() * scale)); };
    Screenshot::expectColourAt(image, at(QPoint(gallery.width() - 3, gallery.height() - 3)), QColor(0xF1, 0xF1, 0xF1));

    // The filled slider's groove is blue left of its handle; the handle is white.
    const QSlider *filled = gallery.filled;
    const int grooveY = filled->height() / 2;
    expectBetween(pixelAt(image, gallery.inWindow(filled, QPoint(30, grooveY)), scale), QColor(0x19, 0x7F, 0xF1),
                  QColor(0x1B, 0x85, 0xFB), 3);
    // The handle's left edge can travel 200 - 21 = 179 pixels. Value 60 puts it at 107, and adding
    // 10 reaches the middle of its 21 columns, x = 117.
    const int handleCentre = QStyle::sliderPositionFromValue(0, 100, 60, filled->width() - 21) + 10;
    Screenshot::expectColourAt(image, at(gallery.inWindow(filled, QPoint(handleCentre, grooveY))), Qt::white, 3);

    const QListWidget *list = gallery.list;
    const auto rowProbe = [&](int row) {
        const QRect r = list->visualItemRect(list->item(row));
        // Probes near the row's right end, away from the item's text at the left.
        return at(list->viewport()->mapTo(&gallery, QPoint(r.right() - 10, r.center().y())));
    };
    Screenshot::expectColourAt(image, rowProbe(1), QColor(0x8E, 0xC6, 0xE8), 3);
    Screenshot::expectColourAt(image, rowProbe(2), QColor(0xC6, 0xE2, 0xF4), 3);

    // The open menu lies over the window: its highlighted row stands out from a plain one.
    const QPoint menuOrigin = gallery.mapFromGlobal(gallery.menu->pos());
    const auto menuProbe = [&](QAction *action) {
        const QRect r = gallery.menu->actionGeometry(action);
        return at(menuOrigin + QPoint(r.right() - 6, r.center().y()));
    };
    EXPECT_NE(image.pixelColor(menuProbe(gallery.open)), image.pixelColor(menuProbe(gallery.quit)));

    // The focused edit's frame is one device pixel of accent, the field inside it Base.
    const QLineEdit *edit = gallery.edit;
    // The accent frame depends on focus, so a lost focus is reported by itself before the colours
    // are compared.
    EXPECT_TRUE(edit->hasFocus());
    const QPoint frameLeft = at(gallery.inWindow(edit, QPoint(0, edit->height() / 2)));
    const QColor base = MPalette::defaultPalette()->qPalette().color(QPalette::Base);
    const QColor frame = MPalette::defaultPalette()->accentTranslucent();
    // Ordinary alpha blending in whole numbers. A base of 255 under a frame channel of 55 with
    // alpha 102 gives (255 × 153 + 55 × 102) / 255 = 175.
    const QColor frameOnBase((base.red() * (255 - frame.alpha()) + frame.red() * frame.alpha()) / 255,
                             (base.green() * (255 - frame.alpha()) + frame.green() * frame.alpha()) / 255,
                             (base.blue() * (255 - frame.alpha()) + frame.blue() * frame.alpha()) / 255);
    Screenshot::expectColourAt(image, frameLeft, frameOnBase, 3);
    // The offset is added after scaling, so it moves by one device pixel, which is half a logical
    // pixel at a factor of 2.
    Screenshot::expectColourAt(image, frameLeft + QPoint(1, 0), base, 3);
}

TEST(StyleGalleryTest, TheStandardWidgetsWearTheKitsLook)
{
    // Declared before the gallery, so the widgets are destroyed while the kit's style is still
    // installed.
    const KitStyleScope style;
    StyleGallery gallery;
    const QImage image = shoot(gallery, QStringLiteral("style-gallery"));
    checkGallery(image, gallery);
}

// The same gallery at a scale factor of 2, in a child process because the factor is read at start.
TEST(StyleGalleryTest, TheGalleryAtScaleFactorTwo)
{
    if (!Screenshot::atScaleFactorTwo()) {
        // The name must match this test's own suite and name. The child run then finds the factor
        // set, skips this branch and does the checks, while the parent returns without building a
        // gallery.
        Screenshot::runAtScaleFactorTwo(QStringLiteral("StyleGalleryTest.TheGalleryAtScaleFactorTwo"));
        return;
    }
    const KitStyleScope style;
    StyleGallery gallery;
    const QImage image = shoot(gallery, QStringLiteral("style-gallery-2x"));
    EXPECT_EQ(image.width(), 2 * gallery.width());
    checkGallery(image, gallery);
}

} // namespace
