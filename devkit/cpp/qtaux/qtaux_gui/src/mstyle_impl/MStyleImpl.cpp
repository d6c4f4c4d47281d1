/*
 * Sends each paint request to the first registered drawer that claims it, and to MStyle when none
 * does, apart from a few primitives painted here. It also answers the geometry side: slider parts,
 * tab button placement, metrics and content sizes, which start as design values and are scaled for
 * the widget. Slider painting, hit testing and sizing must agree, so they share the same thickness
 * metrics and rectangles. Arrows and standard icons come from glyphs tinted with the widget's
 * palette.
 */
#include "MStyleImpl.h"

#include "Glyphs.h"
#include "HslImageAdjuster.h"
#include "MPalette.h"
#include "mstyle_impl/CheckBoxDrawer.h"
#include "mstyle_impl/ComboBoxDrawer.h"
#include "mstyle_impl/FrameDrawer.h"
#include "mstyle_impl/GroupBoxDrawer.h"
#include "mstyle_impl/HeaderDrawer.h"
#include "mstyle_impl/LineEditDrawer.h"
#include "mstyle_impl/MenuBarDrawer.h"
#include "mstyle_impl/MenuDrawer.h"
#include "mstyle_impl/PushButtonDrawer.h"
#include "mstyle_impl/RadioButtonDrawer.h"
#include "mstyle_impl/SliderDrawer.h"
#include "mstyle_impl/SpinBoxDrawer.h"
#include "mstyle_impl/TabBarDrawer.h"
#include "mstyle_impl/TabWidgetDrawer.h"
#include "mstyle_impl/ViewItemDrawer.h"

#include <QPainter>
#include <QSlider>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace mstyle_impl {

namespace {

// False without a widget, so a metric asked for with none takes the full-size value; isSmall does
// the same.
bool isMini(const QWidget *widget)
{
    return widget && widget->testAttribute(Qt::WA_MacMiniSize);
}

bool isSmall(const QWidget *widget)
{
    return widget && widget->testAttribute(Qt::WA_MacSmallSize);
}

bool hasTickMarks(const QStyleOptionSlider &slider)
{
    return slider.tickPosition != QSlider::NoTicks;
}

} // namespace

MStyleImpl::MStyleImpl(QStyle *baseStyle)
    : MStyleImpl(baseStyle, createDrawers(baseStyle, widgetScaler), widgetScaler)
{
}

// Takes ownership of the drawers, which live as long as the style. Their order is kept and decides
// which one wins when several claim the same element.
MStyleImpl::MStyleImpl(QStyle *baseStyle, StyleDrawers drawers, ScalerFor scalerFor)
    : MStyle(baseStyle)
    , m_drawers(std::move(drawers))
    , m_scalerFor(std::move(scalerFor))
{
}

MStyleImpl::~MStyleImpl() = default;

// One drawer of each class given, in that order.
template<class... Drawers>
static StyleDrawers drawersOf(QStyle *baseStyle, const ScalerFor &scalerFor)
{
    // The comma fold runs left to right, so the list's order is the order of the template
    // arguments.
    StyleDrawers drawers;
    (drawers.push_back(std::make_unique<Drawers>(baseStyle, scalerFor)), ...);
    return drawers;
}

StyleDrawers MStyleImpl::createDrawers(QStyle *baseStyle, const ScalerFor &scalerFor)
{
    // Reordering this list changes which drawer paints an element that two of them register,
    // because drawerFor stops at the first match.
    return drawersOf<ComboBoxDrawer, GroupBoxDrawer, SpinBoxDrawer, RadioButtonDrawer, LineEditDrawer,
                     PushButtonDrawer, CheckBoxDrawer, HeaderDrawer, MenuBarDrawer, MenuDrawer, SliderDrawer,
                     ViewItemDrawer, FrameDrawer, TabBarDrawer, TabWidgetDrawer>(baseStyle, scalerFor);
}

// X11 has no focus-rectangle attribute to clear, so the platform style polishes alone.
void MStyleImpl::polish(QWidget *widget)
{
    MStyle::polish(widget);
}

// Returns null when no drawer matches, which callers take as the signal to fall back. The pointer
// stays owned by m_drawers.
template<class Draws>
const StyleDrawer *MStyleImpl::drawerFor(Draws draws) const
{
    const auto found = std::find_if(m_drawers.begin(), m_drawers.end(),
                                    [&draws](const std::unique_ptr<StyleDrawer> &drawer) { return draws(*drawer); });
    return found == m_drawers.end() ? nullptr : found->get();
}

// Drawers rely on this save and restore: GroupBoxDrawer leaves the viewport changed and
// MenuBarDrawer leaves a clip and a pen behind. Calling a drawer without it would let those leak
// into the next paint.
template<class Paint>
void MStyleImpl::paintWith(QPainter *painter, Paint paint)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    paint();
    painter->restore();
}

void MStyleImpl::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    // Drawers are asked first, so the cases below are reached just for elements that none of them
    // registered.
    if (const StyleDrawer *drawer = drawerFor([element](const StyleDrawer &d) { return d.drawsPrimitive(element); })) {
        paintWith(painter, [&] { drawer->drawPrimitive(element, option, painter, widget); });
        return;
    }
    switch (element) {
    case PE_PanelButtonBevel: {
        const bool sunken = option->state & (State_Sunken | State_On);
        const QBrush fill = option->palette.brush(QPalette::Button);
        // With a line width of 0 the panel has no shaded edge, so what shows is the Button fill.
        qDrawShadePanel(painter, option->rect, option->palette, sunken, 0, &fill);
        return;
    }
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
    case PE_IndicatorArrowUp:
        drawArrow(element, option, painter, widget);
        return;
    default:
        MStyle::drawPrimitive(element, option, painter, widget);
    }
}

void MStyleImpl::drawArrow(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const
{
    const bool rightToLeft = option->direction == Qt::RightToLeft;
    // Down is the starting choice and stays unless the element is one of the other three. Left and
    // right swap in a right-to-left layout; up and down do not.
    const SvgIcon *glyph = &Glyphs::arrowDown();
    if (element == PE_IndicatorArrowUp)
        glyph = &Glyphs::arrowUp();
    else if (element == PE_IndicatorArrowLeft)
        glyph = rightToLeft ? &Glyphs::arrowRight() : &Glyphs::arrowLeft();
    else if (element == PE_IndicatorArrowRight)
        glyph = rightToLeft ? &Glyphs::arrowLeft() : &Glyphs::arrowRight();

    const MPalette *palette = MPalette::forObject(widget);
    // The level picks the text shade. Disabled is tested first, so a disabled arrow under the
    // mouse stays at 5 instead of taking the hover level 0.
    int level = 1;
    if (!(option->state & State_Enabled))
        level = 5;
    else if (option->state & (State_Sunken | State_MouseOver))
        level = 0;

    const QRect &rect = option->rect;
    // The glyph is a centred square on the shorter side, rendered in device pixels. For a 20 by 12
    // rectangle at ratio 2, c is 12, the image is 24 by 24 and it is drawn 4 units in from the
    // left.
    const int c = std::min(rect.width(), rect.height());
    const double ratio = widget ? m_scalerFor(widget).devicePixelRatio() : 1.0;
    const int side = int(std::round(c * ratio));
    QImage image = glyph->toImage(QSize(side, side), Qt::IgnoreAspectRatio);
    image = HslImageAdjuster(0, 0, 0, palette->text(level)).adjusted(image);
    // Makes the painter draw the image at c logical units; without it the image would come out
    // larger by the ratio.
    image.setDevicePixelRatio(ratio);
    painter->drawImage(QPointF(rect.x() + (rect.width() - c) / 2.0, rect.y() + (rect.height() - c) / 2.0), image);
}

void MStyleImpl::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    if (const StyleDrawer *drawer = drawerFor([element](const StyleDrawer &d) { return d.drawsControl(element); })) {
        paintWith(painter, [&] { drawer->drawControl(element, option, painter, widget); });
        return;
    }
    MStyle::drawControl(element, option, painter, widget);
}

void MStyleImpl::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const
{
    if (const StyleDrawer *drawer =
            drawerFor([control](const StyleDrawer &d) { return d.drawsComplexControl(control); })) {
        paintWith(painter, [&] { drawer->drawComplexControl(control, option, painter, widget); });
        return;
    }
    MStyle::drawComplexControl(control, option, painter, widget);
}

QRect MStyleImpl::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    // The right-hand tab button alone is placed here, and only with a tab option; other elements
    // keep the platform's rectangle.
    if (element != SE_TabBarTabRightButton || !tab)
        return MStyle::subElementRect(element, option, widget);
    const int margin = m_scalerFor(widget).scale(5);
    const QSize button = tab->rightButtonSize;
    const int right = tab->rect.right() - margin;
    const int top = tab->rect.top() + (tab->rect.height() - button.height()) / 2;
    // QRect::right() is the last pixel inside, hence the + 1. In a 100 by 30 tab at the origin
    // with a margin of 5, a 16 by 16 button gets right 94, left 79 and top 7.
    return QRect(QPoint(right - button.width() + 1, top), button);
}

QStyle::SubControl MStyleImpl::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                     const QPoint &point, const QWidget *widget) const
{
    if (control != CC_Slider)
        return MStyle::hitTestComplexControl(control, option, point, widget);
    // The order matters because the parts overlap: the handle lies over the groove, so testing the
    // groove first would turn a press on the handle into a press on the groove. Tick marks come
    // last, and a point outside all three gives SC_None.
    for (const SubControl part : {SC_SliderHandle, SC_SliderGroove, SC_SliderTickmarks}) {
        if (subControlRect(control, option, part, widget).contains(point))
            return part;
    }
    return SC_None;
}

QRect MStyleImpl::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                 const QWidget *widget) const
{
    // Any other control or slider part goes to the platform style, so sliderRect sees just these
    // three parts.
    if (control != CC_Slider
        || (subControl != SC_SliderGroove && subControl != SC_SliderHandle && subControl != SC_SliderTickmarks))
        return MStyle::subControlRect(control, option, subControl, widget);
    return sliderRect(option, subControl, widget);
}

QRect MStyleImpl::sliderRect(const QStyleOptionComplex *option, SubControl subControl, const QWidget *widget) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    // An option of another type yields a null rectangle, which contains no point and so never
    // matches in the hit test.
    if (!slider)
        return {};
    const QRect &r = slider->rect;
    const bool horizontal = slider->orientation == Qt::Horizontal;
    switch (subControl) {
    case SC_SliderGroove: {
        // The groove runs the full length of the slider and is centred across it.
        const int b = pixelMetric(PM_SliderThickness, option, widget);
        return horizontal ? QRect(r.x(), r.y() + (r.height() - b) / 2, r.width(), b)
                          : QRect(r.x() + (r.width() - b) / 2, r.y(), b, r.height());
    }
    case SC_SliderHandle: {
        const int b = pixelMetric(PM_SliderControlThickness, option, widget);
        // Here c is the handle's length along the slider and b its size across. Without tick marks
        // the two are equal and the handle is square; with them it becomes narrower along the
        // slider.
        const int c = hasTickMarks(*slider) ? m_scalerFor(widget).scale(isMini(widget) ? 7 : 9) : b;
        // The span is the distance the handle can travel, not the slider's length. At width 100
        // and c 21 it is 79, so at the far end the handle covers 79 to 99 and stays inside the
        // rectangle.
        const int span = (horizontal ? r.width() - 1 : r.height() - 1) - c + 1;
        const int pos = sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition, span,
                                                slider->upsideDown);
        return horizontal ? QRect(r.x() + pos, r.y() + (r.height() - b) / 2, c, b)
                          : QRect(r.x() + (r.width() - b) / 2, r.y() + pos, b, c);
    }
    default: {
        const int thickness = pixelMetric(PM_SliderControlThickness, option, widget);
        // Trims both sides equally to leave a centred band as thick as the handle: height 41 and
        // thickness 21 give an inset of 10.
        const int inset = ((horizontal ? r.height() : r.width()) - thickness) / 2;
        return horizontal ? r.adjusted(0, inset, 0, -inset) : r.adjusted(inset, 0, -inset, 0);
    }
    }
}

// Returns design units; pixelMetric does the scaling, so callers that need pixels must go through
// it.
int MStyleImpl::designSliderControlThickness(const QWidget *widget) const
{
    if (isMini(widget))
        return 14;
    return isSmall(widget) ? 17 : 21;
}

int MStyleImpl::sliderSpaceAvailable(const QStyleOption *option, const QWidget *widget) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (!slider)
        return 4;
    const DpiScaler scaler = m_scalerFor(widget);
    int handle = designSliderControlThickness(widget);
    if (hasTickMarks(*slider))
        handle = isMini(widget) ? 7 : 9;
    // The width is unscaled before the subtraction because pixelMetric scales the result again. An
    // unscaled width of 100 with a handle of 21 gives 79.
    return scaler.unscale(slider->rect.width()) - handle;
}

int MStyleImpl::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // Holds an unscaled value. Cases that set it and break are scaled at the end, while values
    // from MStyle are returned directly and are not scaled again.
    int design = 0;
    switch (metric) {
    case PM_SliderThickness:
        design = isMini(widget) ? 3 : 4;
        break;
    case PM_SliderControlThickness:
        design = designSliderControlThickness(widget);
        break;
    case PM_SliderLength:
        design = 32;
        break;
    case PM_SliderTickmarkOffset:
        design = 0;
        break;
    case PM_SliderSpaceAvailable:
        design = sliderSpaceAvailable(option, widget);
        if (design == -1)
            return MStyle::pixelMetric(metric, option, widget);
        break;
    case PM_SubMenuOverlap:
        design = 2;
        break;
    default:
        return MStyle::pixelMetric(metric, option, widget);
    }
    // Without a widget the design value is returned as it is.
    return widget ? m_scalerFor(widget).scale(design) : design;
}

QSize MStyleImpl::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                   const QWidget *widget) const
{
    const DpiScaler scaler = m_scalerFor(widget);
    if (type == CT_MenuItem) {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (item && (item->menuItemType == QStyleOptionMenuItem::Normal
                     || item->menuItemType == QStyleOptionMenuItem::DefaultItem
                     || item->menuItemType == QStyleOptionMenuItem::SubMenu)) {
            // The padding is added to the platform's contents size, and a submenu entry gets more
            // width. Where scaling changes nothing, contents of 100 by 16 become 134 by 26, or 150
            // by 26 for a submenu. Separators and other item types keep the platform's size.
            const bool subMenu = item->menuItemType == QStyleOptionMenuItem::SubMenu;
            return contentsSize + scaler.scaleSize(subMenu ? QSize(50, 10) : QSize(34, 10));
        }
    } else if (type == CT_MenuBarItem) {
        // Each side's padding is scaled first and then doubled, so left and right match, as do top
        // and bottom. If 8 scales to 12 and 2 to 3, the item grows by 24 by 6.
        return contentsSize + QSize(2 * scaler.scale(8), 2 * scaler.scale(2));
    } else if (type == CT_Slider && qobject_cast<const QSlider *>(widget)) {
        const int thickness = pixelMetric(PM_SliderControlThickness, option, widget);
        // Keeps the slider at least as thick as its handle in both directions, so the handle from
        // sliderRect is not cut off.
        return MStyle::sizeFromContents(type, option, contentsSize, widget).expandedTo(QSize(thickness, thickness));
    }
    return MStyle::sizeFromContents(type, option, contentsSize, widget);
}

int MStyleImpl::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_Table_GridLineColor:
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
            // The view named in the option takes precedence over the widget argument, and its
            // palette gives the grid colour. The colour travels as an int holding its RGBA bits.
            const QWidget *owner = item->widget ? item->widget : widget;
            return int(MPalette::forObject(owner)->separator().rgba());
        }
        break;
    // A left press moves the handle straight to the clicked position, while the middle button
    // moves it by a page.
    case SH_Slider_AbsoluteSetButtons:
        return Qt::LeftButton;
    case SH_Slider_PageSetButtons:
        return Qt::MiddleButton;
    default:
        break;
    }
    return MStyle::styleHint(hint, option, widget, returnData);
}

QIcon MStyleImpl::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    switch (standardIcon) {
    case SP_ArrowLeft:
        return glyphIcon(Glyphs::arrowLeft(), widget);
    case SP_ArrowRight:
        return glyphIcon(Glyphs::arrowRight(), widget);
    case SP_LineEditClearButton:
        return glyphIcon(Glyphs::windowClose(), widget);
    default:
        return MStyle::standardIcon(standardIcon, option, widget);
    }
}

// Renders the glyph once and tints that image afresh for each look, so the modes differ in colour
// but not in shape. The colours are fixed when the icon is built; a later palette change needs a
// new icon.
QIcon MStyleImpl::glyphIcon(const SvgIcon &glyph, const QWidget *widget) const
{
    const MPalette *palette = MPalette::forObject(widget);
    const QImage image = glyph.toImage(QSizeF(32, 32), m_scalerFor(widget), Qt::IgnoreAspectRatio);
    struct Look
    {
        QIcon::Mode mode;
        // One pixmap may serve several states: the disabled look covers both Off and On.
        QList<QIcon::State> states;
        QColor tint;
        QColor background;
    };
    // Active glyphs take the full text colour on Linux, as on Windows.
    const Look looks[] = {
        {QIcon::Normal, {QIcon::Off}, palette->text(1), Qt::transparent},
        {QIcon::Normal, {QIcon::On}, palette->accent(), palette->text(5)},
        {QIcon::Active, {QIcon::Off}, palette->text(0), Qt::transparent},
        {QIcon::Active, {QIcon::On}, palette->accent(), palette->text(5)},
        {QIcon::Disabled, {QIcon::Off, QIcon::On}, palette->text(5), Qt::transparent},
    };
    QIcon icon;
    for (const Look &look : looks) {
        QPixmap pixmap(image.size());
        // Needed for the transparent looks too, since a new pixmap starts with undefined contents.
        // Checked icons get a solid background behind the accent glyph.
        pixmap.fill(look.background);
        {
            // The inner block ends the painter before the pixmap is altered and handed to the
            // icon.
            QPainter painter(&pixmap);
            painter.drawImage(0, 0, HslImageAdjuster(0, 0, 0, look.tint).adjusted(image));
        }
        pixmap.setDevicePixelRatio(image.devicePixelRatio());
        for (const QIcon::State state : look.states)
            icon.addPixmap(pixmap, look.mode, state);
    }
    return icon;
}

} // namespace mstyle_impl
