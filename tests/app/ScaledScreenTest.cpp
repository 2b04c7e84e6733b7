// The window on a 1280×1024 screen scaled by 1.5 (a desktop at 150 %): 853×682 of room.
#include "WindowFixture.h"

#include "WindowPlacement.h"

#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>

#include <algorithm>

namespace {

using ScaledScreen = WindowTest;

TEST(WindowPlacement, KeepsTheOpeningPositionWhereTheWindowFits)
{
    struct Case {
        const char* name;
        QSize frame;
        QRect available;
        QPoint expected;
    };
    // The second case shows the shift: 453 + 660 = 1113 exceeds 853, so x becomes 853 − 660 = 193,
    // and 116 + 660 = 776 exceeds 662, so y becomes 662 − 660 = 2. With the panel on the left, 453
    // already lies right of 48, so nothing moves. A frame larger than the area goes to the area's
    // top-left corner.
    const Case cases[] = {
        {"fits", {660, 660}, {0, 0, 1280, 994}, {453, 116}},
        {"too wide and too tall there", {660, 660}, {0, 0, 853, 662}, {193, 2}},
        {"a panel on the left", {660, 660}, {48, 0, 1232, 1024}, {453, 116}},
        {"larger than the screen", {900, 700}, {0, 0, 853, 682}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 453, 116 is the same opening position that the start-up test expects of the form.
        EXPECT_EQ(PlaceInside(c.frame, c.available, {453, 116}), c.expected);
    }
}

TEST_F(ScaledScreen, TheWindowOpensWhollyOnTheScreen)
{
    const QRect available = form->screen()->availableGeometry();
    // The containment check below only means something at this screen size, so a different screen
    // stops the test here.
    ASSERT_EQ(available.size(), QSize(853, 683)) << "the test screen is 1280×1024 at 150 %";
    EXPECT_TRUE(available.contains(form->frameGeometry()))
        << form->frameGeometry().x() << "," << form->frameGeometry().y() << " " << form->frameGeometry().width() << "×"
        << form->frameGeometry().height();
}

// A field lies at half pixels at this scale: each side of its frame is still drawn.
TEST_F(ScaledScreen, EveryFieldKeepsItsBorder)
{
    QWidget* client = form->centralWidget();
    const QImage picture = client->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    ASSERT_EQ(ratio, 1.5);
    // Returns the lowest gray level found in the pixel rectangle from one point to the other,
    // clamped to the picture. If the window lies wholly outside the picture, it returns 255, and
    // the side fails.
    const auto darkest = [&picture](QPoint from, QPoint to) {
        int dark = 255;
        for (int y = std::max(0, from.y()); y <= std::min(picture.height() - 1, to.y()); ++y)
            for (int x = std::max(0, from.x()); x <= std::min(picture.width() - 1, to.x()); ++x)
                dark = std::min(dark, qGray(picture.pixel(x, y)));
        return dark;
    };
    // Hidden fields are skipped, so the count at the end guards against a pass in which almost no
    // field was examined.
    int checked = 0;
    for (const char* name : {"edtJornada", "E1", "S1", "E1a", "S1a", "HorasDiretas", "Falta", "HorasNoturnas",
                             "HorasNormais", "HorasTotais", "edtHE50", "edtHE100", "HExtra"}) {
        SCOPED_TRACE(name);
        auto* field = find<QWidget>(name);
        if (!field->isVisibleTo(form.get()))
            continue;
        ++checked;
        const QRectF logical(field->mapTo(client, QPoint(0, 0)), QSizeF(field->size()));
        // The picture is in device pixels, so each logical edge is scaled by 1.5 and truncated. A
        // field at x 57 with width 47 gives a left of 85.5, cut to 85, and a right of (57 + 47) ×
        // 1.5 = 156. QRectF::right() is left plus width, so at.right() and at.bottom() fall one
        // device pixel past the field.
        const QRect at(QPoint(static_cast<int>(logical.left() * ratio), static_cast<int>(logical.top() * ratio)),
                       QPoint(static_cast<int>(logical.right() * ratio), static_cast<int>(logical.bottom() * ratio)));
        // Halfway along each side, within two pixels of it.
        const QPoint mid = at.center();
        // A side passes when at least one pixel in its four-pixel window is darker than gray 80.
        EXPECT_LT(darkest({mid.x(), at.top() - 1}, {mid.x(), at.top() + 2}), 80) << "top";
        EXPECT_LT(darkest({mid.x(), at.bottom() - 2}, {mid.x(), at.bottom() + 1}), 80) << "bottom";
        EXPECT_LT(darkest({at.left() - 1, mid.y() - 3}, {at.left() + 2, mid.y() - 3}), 80) << "left";
        EXPECT_LT(darkest({at.right() - 2, mid.y() - 3}, {at.right() + 1, mid.y() - 3}), 80) << "right";
    }
    // Thirteen names are listed; more than ten of them must have been visible and checked.
    EXPECT_GT(checked, 10);
}

// The notices shown while the jornada has the focus never lie over the identification
// of the page "Folha".
TEST_F(ScaledScreen, TheNoticesLeaveThePageFolhasIdentificationInSight)
{
    auto* pages = find<QTabWidget>("PageControl1");
    auto* notices = find<QWidget>("Panel1");
    auto* identification = find<QGroupBox>("gbidentificacao");
    EXPECT_EQ(focus(), find<MaskedTimeEdit>("edtJornada"));
    pages->setCurrentWidget(find<QWidget>("TabSheet3"));
    // True when the notices are visible and their screen rectangle overlaps the identification
    // group box.
    const auto hidden = [&] {
        if (!notices->isVisible())
            return false;
        const QRect over(notices->mapToGlobal(QPoint(0, 0)), notices->size());
        return over.intersects(QRect(identification->mapToGlobal(QPoint(0, 0)), identification->size()));
    };
    EXPECT_FALSE(hidden());
    // Moving the focus away and back makes the notices react to the jornada again while the other
    // page is shown.
    find<MaskedTimeEdit>("E1")->setFocus();
    find<MaskedTimeEdit>("edtJornada")->setFocus();
    EXPECT_FALSE(hidden());
    // Back on the card, the notices are there for the jornada again.
    pages->setCurrentIndex(0);
    EXPECT_TRUE(notices->isVisible());
}

} // namespace
