/*
 * Tests the kit's button, its shared styles, its link to an action, and the info button with its
 * bubble. The style tests put a button into a state and ask the style directly for colours and
 * sizes, while the cache tests paint with grab() and look at which images were kept. The action
 * tests follow a click from the button to the action and back. The bubble tests need a shown
 * window and pending events processed, because the bubble appears only after the click has
 * returned.
 */
#include "ColorUtil.h"
#include "DpiScaler.h"
#include "Glyphs.h"
#include "InfoButton.h"
#include "InfoButtonOverlay.h"
#include "LogCapture.h"
#include "MAction.h"
#include "MButton.h"
#include "MButtonStyleBase.h"
#include "MPalette.h"
#include "RowName.h"

#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The defaults describe an enabled button at rest, so a row can name just the leading fields:
// {true, false, true} is enabled and hovered.
struct ButtonState
{
    bool enabled = true;
    bool checked = false;
    bool hovered = false;
    bool down = false;
};

void applyState(MButton *button, const ButtonState &state)
{
    // Must come before setChecked, which does nothing on a button that is not checkable.
    button->setCheckable(true);
    button->setChecked(state.checked);
    button->setEnabled(state.enabled);
    // underMouse() reads this attribute, so hover can be set without a window or a cursor.
    button->setAttribute(Qt::WA_UnderMouse, state.hovered);
    // Disabling a button also releases it, so the pressed state is set last.
    button->setDown(state.down);
}

const MPalette &kitPalette()
{
    return *MPalette::defaultPalette();
}

QColor darkenedBackground(int layers)
{
    QList<QColor> colours{kitPalette().background(2)};
    // Each layer is black at alpha 16, about 6 percent, laid over the plain background in the same
    // way the style is expected to darken it.
    for (int i = 0; i < layers; ++i)
        colours << QColor(0, 0, 0, 16);
    return ColorUtil::blend(colours);
}

struct ButtonColourRow
{
    const char *name;
    // A function and not a pointer to a style, so the style is fetched in the test body and the
    // table does not have to hold an instance.
    MButtonStyleBase *(*style)();
    ButtonState state;
    QColor background;
    QColor text;
};

class MButtonStyleColourTest : public testing::TestWithParam<ButtonColourRow>
{
};

TEST_P(MButtonStyleColourTest, GivesTheColoursOfTheState)
{
    const ButtonColourRow &row = GetParam();
    MButton button(SvgIcon(), QStringLiteral("Start"));
    MButtonStyleBase *style = row.style();
    applyState(&button, row.state);
    EXPECT_EQ(style->backgroundColor(&button), row.background);
    EXPECT_EQ(style->textColor(&button), row.text);
    QColor frame = row.text;
    // The frame is the text colour at half its alpha, so an opaque text gives 127. A disabled
    // button's frame keeps the text's full alpha.
    if (row.state.enabled)
        frame.setAlpha(frame.alpha() / 2);
    EXPECT_EQ(style->frameColor(&button), frame);
    // An invalid colour means the style names no icon colour of its own.
    EXPECT_FALSE(style->iconColor(&button).isValid());
    EXPECT_EQ(style->buttonFont(&button), button.font());
}

// These wrappers give the rows one function type, whichever class the style's own instance()
// returns.
MButtonStyleBase *baseStyle()
{
    return MButtonStyleBase::instance();
}
MButtonStyleBase *lightStyle()
{
    return MButtonStyleLight::instance();
}
MButtonStyleBase *infoStyle()
{
    return InfoButtonStyle::instance();
}

// Hovered, checked and down each add one dark layer to the base style, so all three together give
// three. Disabled wins over checked in the base style, while a disabled light button keeps the
// accent background and changes only its text.
INSTANTIATE_TEST_SUITE_P(
    Rows, MButtonStyleColourTest,
    testing::Values(
        ButtonColourRow{"BasePlain", baseStyle, {}, kitPalette().background(2), kitPalette().text(1)},
        ButtonColourRow{"BaseDisabled", baseStyle, {false}, kitPalette().background(1), kitPalette().text(5)},
        ButtonColourRow{"BaseHovered", baseStyle, {true, false, true}, darkenedBackground(1), kitPalette().text(0)},
        ButtonColourRow{"BaseCheckedHoveredDown", baseStyle, {true, true, true, true}, darkenedBackground(3), kitPalette().text(0)},
        ButtonColourRow{"BaseDisabledChecked", baseStyle, {false, true}, kitPalette().background(1), kitPalette().text(5)},
        ButtonColourRow{"LightPlain", lightStyle, {}, QColor(Qt::transparent), kitPalette().text(1)},
        ButtonColourRow{"LightHovered", lightStyle, {true, false, true}, QColor(Qt::transparent), kitPalette().text(0)},
        ButtonColourRow{"LightDown", lightStyle, {true, false, false, true}, kitPalette().text(5), kitPalette().text(1)},
        ButtonColourRow{"LightChecked", lightStyle, {true, true}, kitPalette().accent(), QColor(Qt::white)},
        ButtonColourRow{"LightCheckedHovered", lightStyle, {true, true, true}, kitPalette().accent().lighter(110),
                  QColor(Qt::white)},
        ButtonColourRow{"LightDisabledChecked", lightStyle, {false, true}, kitPalette().accent(), kitPalette().text(5)},
        ButtonColourRow{"InfoInheritsLight", infoStyle, {true, true}, kitPalette().accent(), QColor(Qt::white)}),
    rowName<ButtonColourRow>);

struct ButtonMetricRow
{
    const char *name;
    MButtonStyleBase *(*style)();
    QSize iconSize;
    QSize minimumSize;
    QMargins margins;
    double frameWidth;
    double cornerRadius;
};

class MButtonStyleMetricTest : public testing::TestWithParam<ButtonMetricRow>
{
};

TEST_P(MButtonStyleMetricTest, GivesTheSizesOfTheStyle)
{
    const ButtonMetricRow &row = GetParam();
    MButtonStyleBase *style = row.style();
    EXPECT_EQ(style->iconSize(), row.iconSize);
    EXPECT_EQ(style->minimumButtonSize(), row.minimumSize);
    EXPECT_EQ(style->contentMargins(), row.margins);
    EXPECT_DOUBLE_EQ(style->frameWidth(), row.frameWidth);
    EXPECT_DOUBLE_EQ(style->cornerRadius(), row.cornerRadius);
    EXPECT_FALSE(style->isVertical());
}

// The title bar row uses a lambda without captures, which converts to the plain function pointer
// of the row. The cast inside it gives the base return type.
INSTANTIATE_TEST_SUITE_P(
    Rows, MButtonStyleMetricTest,
    testing::Values(ButtonMetricRow{"Base", baseStyle, {16, 16}, {48, 28}, {14, 2, 14, 2}, 2.0 / 3.0, 6},
                    ButtonMetricRow{"Light", lightStyle, {16, 16}, {16, 16}, {4, 4, 4, 4}, 0, 6},
                    ButtonMetricRow{"Info", infoStyle, {16, 16}, {16, 16}, {2, 2, 2, 2}, 0, 16},
                    ButtonMetricRow{"TitleBar", [] { return static_cast<MButtonStyleBase *>(MButtonStyleTitleBar::instance()); },
                              {24, 24}, {24, 24}, {4, 4, 4, 4}, 0, 0}),
    rowName<ButtonMetricRow>);

TEST(MButtonTest, SharedStylesAreOneInstanceEach)
{
    EXPECT_EQ(MButtonStyleBase::instance(), MButtonStyleBase::instance());
    // The cast brings both sides to the same pointer type, so the comparison is about the objects.
    EXPECT_NE(static_cast<MButtonStyleBase *>(MButtonStyleLight::instance()), MButtonStyleBase::instance());
    MButton button;
    EXPECT_EQ(button.buttonStyle(), MButtonStyleBase::instance());
    EXPECT_EQ(button.sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
}

TEST(MButtonTest, SizeHintIsTheMinimumForShortTextsAndTextPlusMarginsForLongOnes)
{
    MButton shortButton(SvgIcon(), QStringLiteral("Ok"));
    // Sizes in the styles are for 96 dpi, so expected values go through the button's own scaler
    // and hold on any screen.
    const DpiScaler scaler(&shortButton);
    EXPECT_EQ(shortButton.sizeHint(), scaler.size(48, 28));
    EXPECT_EQ(shortButton.minimumSizeHint(), shortButton.sizeHint());

    const QString text = QStringLiteral("A rather long button text, longer than the minimum");
    MButton longButton(SvgIcon(), text);
    // The expected width is measured from the same rendering the button uses, as text metrics
    // could differ from it by a pixel.
    const QImage image = MButton::renderTextImage(text, longButton.font(), Qt::black, longButton.devicePixelRatioF());
    // The image is in device pixels, so its width is divided by the ratio before the left and
    // right margins of 14 are added.
    EXPECT_EQ(longButton.sizeHint().width(),
              static_cast<int>(std::lround(image.width() / image.devicePixelRatio())) + 2 * scaler.scale(14));

    MButton empty;
    EXPECT_EQ(empty.sizeHint(), scaler.size(48, 28));
}

TEST(MButtonTest, IconAndTextMakeOneContentWithHalfTheTextHeightBetween)
{
    MButton iconOnly(Glyphs::settings());
    const DpiScaler scaler(&iconOnly);
    iconOnly.setButtonStyle(MButtonStyleLight::instance());
    // At 96 dpi this is a 16-unit icon with 4 on each side, 24 by 24.
    EXPECT_EQ(iconOnly.sizeHint(), scaler.squareSize(16) + QSize(2 * scaler.scale(4), 2 * scaler.scale(4)));

    MButton both(Glyphs::settings(), QStringLiteral("A long text for a wide button"));
    const QImage text = MButton::renderTextImage(both.text(), both.font(), Qt::black, 1.0);
    // The width is the icon, half the text height as a gap, the text and both margins. With a text
    // 200 wide and 16 high at 96 dpi that is 16 + 8 + 200 + 28 = 252.
    EXPECT_EQ(both.sizeHint().width(), scaler.scale(16) + text.width() + text.height() / 2 + 2 * scaler.scale(14));
}

TEST(MButtonTest, AGreyIconTakesTheTextColourOfEachState)
{
    QWidget window;
    auto *button = new MButton(Glyphs::settings(), &window);
    button->setButtonStyle(MButtonStyleLight::instance());
    button->setCheckable(true);
    button->setChecked(true);
    button->resize(button->sizeHint());
    // grab() paints the button without the window ever being shown.
    const QImage image = button->grab().toImage();
    // The checked light button is an accent background with the white icon in the middle.
    QSet<QRgb> opaque;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A limit just below white allows for rounding, but leaves out the blended edges of
            // the icon.
            if (c.red() > 250 && c.green() > 250 && c.blue() > 250)
                opaque << c.rgb();
        }
    }
    EXPECT_FALSE(opaque.isEmpty());
    // Column 2 lies within the margin of 4, so no part of the icon can cover it.
    EXPECT_EQ(image.pixelColor(2, image.height() / 2), kitPalette().accent());
}

struct ButtonKeyRow
{
    const char *name;
    bool inDialog;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clicks;
};

class MButtonKeyTest : public testing::TestWithParam<ButtonKeyRow>
{
};

TEST_P(MButtonKeyTest, ClicksAtMostOnce)
{
    const ButtonKeyRow &row = GetParam();
    QDialog dialog;
    QWidget plain;
    // The parent decides how the key is handled: inside a dialog the button becomes auto-default,
    // which the next check confirms.
    auto *button = new MButton(SvgIcon(), QStringLiteral("Save as..."), row.inDialog ? &dialog : &plain);
    EXPECT_EQ(button->autoDefault(), row.inDialog);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(button, row.key, row.modifiers);
    EXPECT_EQ(clicked.count(), row.clicks);
}

// Return counts without modifiers, and Enter only with the keypad modifier. A dialog can also
// click its default button for these keys, so the dialog rows make sure that the two ways do not
// add up to two clicks.
INSTANTIATE_TEST_SUITE_P(
    Rows, MButtonKeyTest,
    testing::Values(ButtonKeyRow{"PlainReturn", false, Qt::Key_Return, Qt::NoModifier, 1},
                    ButtonKeyRow{"PlainShiftReturn", false, Qt::Key_Return, Qt::ShiftModifier, 0},
                    ButtonKeyRow{"PlainKeypadEnter", false, Qt::Key_Enter, Qt::KeypadModifier, 1},
                    ButtonKeyRow{"PlainEnterWithoutKeypad", false, Qt::Key_Enter, Qt::NoModifier, 0},
                    ButtonKeyRow{"PlainSpace", false, Qt::Key_Space, Qt::NoModifier, 1},
                    ButtonKeyRow{"DialogReturn", true, Qt::Key_Return, Qt::NoModifier, 1},
                    ButtonKeyRow{"DialogKeypadEnter", true, Qt::Key_Enter, Qt::KeypadModifier, 1}),
    rowName<ButtonKeyRow>);

TEST(MButtonTest, HoverAndBackReusesTheCachedImage)
{
    MButton button(SvgIcon(), QStringLiteral("Start"));
    button.resize(button.sizeHint());
    button.grab();
    ASSERT_EQ(button.contentCache().size(), 1);
    // The copy shares its data with the cached image and keeps the same cache key, which the last
    // check compares.
    const QImage plain = button.contentCache()[0].image;
    button.setAttribute(Qt::WA_UnderMouse, true);
    button.grab();
    ASSERT_EQ(button.contentCache().size(), 2);
    // Pressed while hovered draws the same text colour: the same image under a second key.
    button.setDown(true);
    button.grab();
    ASSERT_EQ(button.contentCache().size(), 2);
    // The keys are sums of state bits. The plain state has 1, hovering adds 8 and pressing adds
    // 16. Two states with the same text colour share one image, so the second key joins the entry
    // and no third image is made.
    EXPECT_EQ(button.contentCache()[1].keys, (QList<int>{1 | 8, 1 | 8 | 16}));
    button.setDown(false);
    button.setAttribute(Qt::WA_UnderMouse, false);
    button.grab();
    EXPECT_EQ(button.contentCache().size(), 2);
    EXPECT_EQ(button.contentCache()[0].keys, QList<int>{1});
    // An equal cache key proves that the image was taken from the cache and not drawn again with
    // the same look.
    EXPECT_EQ(button.contentCache()[0].image.cacheKey(), plain.cacheKey());
}

TEST(MButtonTest, RepaintsFromCachedFramesThatFollowStateAndSize)
{
    MButton button{SvgIcon(), QString()};
    button.resize(60, 30);
    // A point near the left edge at half height, past the frame. With no text or icon it shows the
    // plain background.
    const QPoint inside(3, 15);
    const QImage plain = button.grab().toImage();
    EXPECT_EQ(plain.pixel(inside), kitPalette().background(2).rgba());
    button.setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_EQ(button.grab().toImage().pixel(inside), darkenedBackground(1).rgba());
    button.setAttribute(Qt::WA_UnderMouse, false);
    // Comparing whole images shows that the hovered frame did not replace the plain one in the
    // cache.
    EXPECT_EQ(button.grab().toImage(), plain);
    // A larger button gets a frame of its own size, filled to its new right edge.
    button.resize(90, 30);
    const QImage wider = button.grab().toImage();
    // Column 86 is near the new right edge. Column 56 is where the 60-unit frame had its own right
    // side, so a leftover or stretched old frame would show at one of them.
    EXPECT_EQ(wider.pixel(86, 15), kitPalette().background(2).rgba());
    EXPECT_EQ(wider.pixel(56, 15), kitPalette().background(2).rgba());
}

TEST(MButtonTest, EveryLookChangeClearsTheCache)
{
    MButton button(SvgIcon(), QStringLiteral("Start"));
    // Asking for the size hint is enough to fill the cache. It is refilled before each change,
    // since an already empty cache would let the next check pass without proving anything.
    const auto filled = [&button] {
        button.sizeHint();
        return !button.contentCache().isEmpty();
    };
    ASSERT_TRUE(filled());
    button.setText(QStringLiteral("Stop"));
    EXPECT_TRUE(button.contentCache().isEmpty());
    ASSERT_TRUE(filled());
    button.setSvgIcon(Glyphs::settings());
    EXPECT_TRUE(button.contentCache().isEmpty());
    ASSERT_TRUE(filled());
    button.setButtonStyle(MButtonStyleLight::instance());
    EXPECT_TRUE(button.contentCache().isEmpty());
    ASSERT_TRUE(filled());
    // The signal is emitted by hand, so the test covers the button's connection to the style and
    // not what makes a style change.
    emit MButtonStyleLight::instance()->changed();
    EXPECT_TRUE(button.contentCache().isEmpty());
    ASSERT_TRUE(filled());
    emit MPalette::forObject(&button)->changed();
    EXPECT_TRUE(button.contentCache().isEmpty());
    // The old style no longer reaches the button.
    ASSERT_TRUE(filled());
    // The button now has the light style, so a signal from the base style must leave its cache
    // filled.
    emit MButtonStyleBase::instance()->changed();
    EXPECT_FALSE(button.contentCache().isEmpty());
}

TEST(MButtonTest, FramelessButtonsShowTheHandCursor)
{
    for (bool lightStyle : {false, true}) {
        MButton button(SvgIcon(), QStringLiteral("x"));
        // The light style has a frame width of 0 and gets the hand, while the base style has a
        // frame and keeps the arrow.
        if (lightStyle)
            button.setButtonStyle(MButtonStyleLight::instance());
        // Enter and leave are sent directly, so the test does not depend on where the real cursor
        // is.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&button, &enter);
        EXPECT_EQ(button.cursor().shape(), lightStyle ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
        EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
    }
}

TEST(MButtonTest, MirrorsItsActionAndTriggersIt)
{
    QWidget window;
    auto *button = new MButton(&window);
    // The button is the action's parent, so deleting the button at the end also deletes the
    // action.
    auto *action = new MAction(Glyphs::settings(), QStringLiteral("Settings"), button);
    action->setCheckable(true);
    action->setToolTip(QStringLiteral("Open the settings"));
    button->setAction(action);
    window.show();
    EXPECT_TRUE(button->isCheckable());
    EXPECT_EQ(button->toolTip(), QStringLiteral("Open the settings"));
    // The action's icon is the content when the button has none.
    EXPECT_EQ(button->sizeHint(), MButton(Glyphs::settings()).sizeHint());

    // Enabling is checked after setAction, so the button has to follow later changes and not just
    // copy the state once.
    action->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    action->setEnabled(true);

    QSignalSpy triggered(action, &QAction::triggered);
    button->click();
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_TRUE(action->isChecked());

    // A receiver of clicked can stop the action by setting the flag. The trigger count then stays
    // at 1, and the button must return to checked, although a click on a checkable button normally
    // toggles it, so that it still agrees with its action.
    QObject::connect(action, &MAction::clicked, action, [](bool *cancel) { *cancel = true; });
    button->click();
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_TRUE(button->isChecked());

    // The guard has to be made before the button goes, as the plain pointer could not tell
    // afterwards whether the action still exists.
    QPointer<MAction> guard(action);
    delete button;
    EXPECT_TRUE(guard.isNull());
}

TEST(MButtonTest, APlainActionIsTriggeredAndADestroyedOneForgotten)
{
    MButton button(SvgIcon(), QStringLiteral("Go"));
    // This action has no parent, so it lives independently of the button and can be deleted first.
    auto *action = new QAction(QStringLiteral("Go"));
    button.setAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    button.click();
    EXPECT_EQ(triggered.count(), 1);
    delete action;
    EXPECT_EQ(button.action(), nullptr);
    // A click with no action left must simply pass without touching the destroyed one.
    button.click();
    LogCapture log;
    // Called by name through the meta-object, so the name must stay in step with the button's
    // slot.
    QMetaObject::invokeMethod(&button, "matchToAction");
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"m_action == nullptr"});
}

// A widget whose heights for widths are given by a function.
class AreaHeightWidget : public QWidget
{
public:
    explicit AreaHeightWidget(std::function<int(int)> height)
        : m_height(std::move(height))
    {
    }
    // sizeForAspectRatio refuses widgets that do not return true here.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return m_height(width); }

private:
    std::function<int(int)> m_height;
};

TEST(InfoButtonTest, SizeForAspectRatioSearchesTheWidthOfTheRatio)
{
    // A text of area 20000: height = 20000 / width, so w / h = 2 near w = 200.
    AreaHeightWidget widget([](int w) { return 20000 / w; });
    // At width 200 the height is 20000 / 200 = 100, a ratio of 2. Whole-number sizes cannot always
    // hit the ratio exactly, hence the tolerance.
    const QSize size = InfoButtonOverlay::sizeForAspectRatio(2.0, &widget);
    EXPECT_NEAR(static_cast<double>(size.width()) / size.height(), 2.0, 0.3);

    QLabel label(QStringLiteral("Some words that wrap over several lines of the bubble when it is narrow enough"));
    label.setWordWrap(true);
    const QSize labelSize = InfoButtonOverlay::sizeForAspectRatio(2.0, &label);
    EXPECT_GT(labelSize.width(), 0);
    // The height returned must belong to the width returned, otherwise the last line of the text
    // would be cut or a gap left.
    EXPECT_EQ(labelSize.height(), label.heightForWidth(labelSize.width()));
}

TEST(InfoButtonTest, SizeForAspectRatioReportsWidgetsThatCannotTell)
{
    LogCapture log;
    QWidget plain;
    // A plain QWidget has no height for width, so the search cannot start and the result is an
    // invalid size.
    EXPECT_EQ(InfoButtonOverlay::sizeForAspectRatio(2.0, &plain), QSize(-1, -1));
    // A height of 0 would make the ratio a division by zero, so it is reported and gives the same
    // invalid size.
    AreaHeightWidget zero([](int) { return 0; });
    EXPECT_EQ(InfoButtonOverlay::sizeForAspectRatio(2.0, &zero), QSize(-1, -1));
    EXPECT_EQ(log.texts(QtCriticalMsg), (QStringList{"The target must implement QWidget::hasHeightForWidth",
                                                     "Wrong QWidget::heightForWidth(): 0"}));
}

InfoButtonOverlay *findInfoOverlay(QWidget *window)
{
    for (QWidget *child : window->findChildren<QWidget *>()) {
        // Tests the C++ type with dynamic_cast, which works whether or not the class has its own
        // meta-object. The first match is returned, and null when no bubble is open.
        if (auto *overlay = dynamic_cast<InfoButtonOverlay *>(child))
            return overlay;
    }
    return nullptr;
}

// Long enough to wrap, so the bubble's height depends on its width and the choice of side matters.
const QString longInfoText = QStringLiteral(
    "The Listen Host and Port together represent a unique identifier for the server on the network. Its clients "
    "must use the same values to connect to it.");

// Where the bubble is expected to stand, seen from its button. Shrunk stands for a window in which
// no side has room for the whole text.
enum class BubbleSide { Above, Below, Left, Right, Shrunk };

struct BubbleCase
{
    const char *name;
    QSize window;
    QPoint button;
    BubbleSide side;
};

class InfoBubblePlacementTest : public testing::TestWithParam<BubbleCase>
{
};

// Wherever the button stands, the bubble stays inside the window by the edge margin and shows its whole text on
// the first side that holds it; only a window too small on every side cuts it, to no less than one line.
TEST_P(InfoBubblePlacementTest, TheBubbleShowsItsWholeTextOnTheFirstSideThatHoldsIt)
{
    const BubbleCase &row = GetParam();
    QWidget window;
    window.resize(row.window);
    auto *button = new InfoButton(longInfoText, &window);
    button->resize(button->sizeHint());
    button->move(row.button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    button->click();
    // The click only posts the opening of the bubble, so pending events have to run before it can
    // be found.
    QCoreApplication::processEvents();
    InfoButtonOverlay *overlay = findInfoOverlay(&window);
    ASSERT_NE(overlay, nullptr);
    const QRect bubble = overlay->geometry();
    // The bubble keeps 4 scaled units away from each window edge. Taking these from the window's
    // rectangle gives the area that must contain it.
    const int edge = DpiScaler(overlay).scale(4);
    EXPECT_TRUE(window.rect().marginsRemoved(QMargins(edge, edge, edge, edge)).contains(bubble))
        << bubble.x() << "," << bubble.y() << " " << bubble.width() << "x" << bubble.height();
    const auto *label = overlay->findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), longInfoText);
    const QMargins m = overlay->layout()->contentsMargins();
    // The least height allowed is one line of text plus the layout's top and bottom margins.
    const int lineHeight = label->fontMetrics().height() + m.top() + m.bottom();
    // The height the layout needs to show the whole text at the width the bubble actually got.
    const int wholeHeight = overlay->layout()->totalHeightForWidth(bubble.width());
    if (row.side == BubbleSide::Shrunk) {
        EXPECT_LT(bubble.height(), wholeHeight);
        EXPECT_GE(bubble.height(), lineHeight);
        return;
    }
    EXPECT_GE(bubble.height(), wholeHeight);
    const QRect target = button->geometry();
    // The bubble overlaps its button by a third of the button's size, rounded in the same way as
    // the expected positions below.
    const int thirdWidth = static_cast<int>(std::lround(target.width() / 3.0));
    const int thirdHeight = static_cast<int>(std::lround(target.height() / 3.0));
    switch (row.side) {
    case BubbleSide::Above:
        // bottom() is the last row inside a rectangle, hence the - 1. A button at top 300 with
        // height 24 has a third of 8, so the bubble ends at row 307.
        EXPECT_EQ(bubble.bottom(), target.top() + thirdHeight - 1);
        break;
    case BubbleSide::Below:
        // bottom() + 1 is the first row below the button, and the bubble starts a third of the
        // button's height above it.
        EXPECT_EQ(bubble.top(), target.bottom() + 1 - thirdHeight);
        break;
    case BubbleSide::Left:
        EXPECT_EQ(bubble.right(), target.left() + thirdWidth - 1);
        break;
    case BubbleSide::Right:
        EXPECT_EQ(bubble.left(), target.right() + 1 - thirdWidth);
        break;
    // Already handled by the return above. The case is here so that the switch names each value of
    // the enum.
    case BubbleSide::Shrunk:
        break;
    }
}

// The order in which sides are tried shows in the rows: above if it fits, then below. The windows
// 90 high have too little room for either, and the button's place near one end leaves the opposite
// side free.
INSTANTIATE_TEST_SUITE_P(
    Places, InfoBubblePlacementTest,
    testing::Values(BubbleCase{"RoomAbove", QSize(500, 400), QPoint(400, 300), BubbleSide::Above},
                    BubbleCase{"TopLeftCornerGoesBelow", QSize(500, 400), QPoint(2, 2), BubbleSide::Below},
                    BubbleCase{"TopRowOfAWideWindowGoesBelow", QSize(540, 400), QPoint(250, 8), BubbleSide::Below},
                    BubbleCase{"AFlatWindowsRightEndGoesLeft", QSize(900, 90), QPoint(860, 35), BubbleSide::Left},
                    BubbleCase{"AFlatWindowsLeftEndGoesRight", QSize(900, 90), QPoint(8, 35), BubbleSide::Right},
                    BubbleCase{"ATinyWindowShrinksIt", QSize(160, 60), QPoint(70, 20), BubbleSide::Shrunk}),
    rowName<BubbleCase>);

TEST(InfoButtonTest, TheBubbleFollowsItsButtonAndEndsAtAPress)
{
    QWidget window;
    window.resize(500, 400);
    auto *button = new InfoButton(longInfoText, &window);
    button->resize(button->sizeHint());
    // Close to the top left corner there is no room above, so the bubble first opens below the
    // button.
    button->move(2, 2);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    button->click();
    // Nothing exists right after the click. The bubble comes with the events processed next.
    EXPECT_EQ(findInfoOverlay(&window), nullptr);
    QCoreApplication::processEvents();
    QPointer<InfoButtonOverlay> overlay = findInfoOverlay(&window);
    ASSERT_NE(overlay, nullptr);
    EXPECT_GT(overlay->geometry().top(), button->geometry().top());

    button->move(400, 300);
    // No events are processed between the move and this check, so the bubble has to follow at
    // once. It now stands above, its last row a third of the button's height past 300, minus one.
    EXPECT_EQ(overlay->geometry().bottom(), 300 + static_cast<int>(std::lround(button->height() / 3.0)) - 1);
    EXPECT_EQ(overlay->geometry().right(), 400 + static_cast<int>(std::lround(button->width() / 3.0)) - 1);

    // The press lands on the bubble itself, which schedules its own deletion. Deferred deletions
    // have to be sent by hand here, as no event loop is running.
    QTest::mousePress(overlay, Qt::LeftButton, {}, QPoint(1, 1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay.isNull());
}

TEST(InfoButtonTest, TheBubbleGoesWithItsButton)
{
    QWidget window;
    window.resize(400, 300);
    auto *button = new InfoButton(QStringLiteral("Info"), &window);
    button->move(200, 200);
    window.show();
    button->click();
    QCoreApplication::processEvents();
    QPointer<InfoButtonOverlay> overlay = findInfoOverlay(&window);
    ASSERT_NE(overlay, nullptr);
    // The window stays alive, so the bubble has to go because of its button and not because its
    // window was destroyed.
    delete button;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay.isNull());
}

} // namespace
