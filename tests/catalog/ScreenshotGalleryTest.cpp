// Screenshot sizing, the responsive padding of the screenshot row, and the paged gallery's
// swipes and buttons, through the engine's real drag events.
#include <gtest/gtest.h>

#include <cmath>

#include "catalog/ResponsiveScreenshotsLayoutPadding.h"
#include "catalog/Screenshot.h"
#include "catalog/ScrollViewSwipeController.h"
#include "content/Gallery.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "support/Harness.h"

namespace catalog {
namespace {

using testing_support::Harness;

struct SizeCase {
    // Only the proportions of the picture decide the expected width; PrintTo makes a failure name
    // the picture instead of raw bytes.
    engine::Vec2 picture;
    float width;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.picture.x << " x " << c.picture.y; }
};

class ScreenshotSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ScreenshotSizeTest, FixedHeightAndAWidthThatFollowsThePictureUpToTheCap) {
    Harness h(
        [](engine::Scene& s, engine::DiContainer&) { s.CreateRoot("Canvas").AddComponent<engine::RectTransform>(); });
    auto& copy = engine::Instantiate(content::ScreenshotTemplate(), *h.scene().Find("Canvas"));
    // The sprite has no texture, since the sizing under test needs just its rectangle.
    engine::Sprite sprite;
    sprite.rect = {0, 0, GetParam().picture.x, GetParam().picture.y};
    copy.GetComponent<Screenshot>()->Initialize(sprite);
    const auto size = copy.Find("ScreenshotImage")->rectTransform()->size();
    EXPECT_NEAR(size.x, GetParam().width, 1e-3);
    EXPECT_FLOAT_EQ(size.y, Screenshot::SCREENSHOT_HEIGHT);
}

// The expected width is 542 times the picture's ratio, capped at 977.01: 1920 x 1080 gives about
// 963.6, while 2400 x 1080 would give about 1204.4 and is cut. The 0 x 0 case matters because
// not-a-number compares false with everything, so a simple "greater than the cap" test would let
// it through.
INSTANTIATE_TEST_SUITE_P(Pictures, ScreenshotSizeTest,
                         ::testing::Values(SizeCase{{1920, 1080}, 542.0f * 16 / 9},  // 16:9, a little under 964
                                           SizeCase{{977.01f, 542}, 977.01f},        // exactly the widest ratio
                                           SizeCase{{2400, 1080}, 977.01f},          // 20:9 is squeezed
                                           SizeCase{{1080, 1920}, 542.0f * 9 / 16},  // portrait, a little under 305
                                           SizeCase{{100, 0}, 977.01f},              // no height: an infinite ratio
                                           SizeCase{{0, 0}, 977.01f}));              // no picture at all: not a number

struct PaddingCase {
    float zoneWidth;
    float padding;
    friend void PrintTo(const PaddingCase& c, std::ostream* os) { *os << "zone " << c.zoneWidth; }
};

class RowPaddingTest : public ::testing::TestWithParam<PaddingCase> {};

TEST_P(RowPaddingTest, AQuarterOfTheRoomBesideOneScreenshotTruncated) {
    const float zoneWidth = GetParam().zoneWidth;
    Harness h([zoneWidth](engine::Scene& s, engine::DiContainer&) {
        auto& zone = s.CreateRoot("Zone");
        zone.AddComponent<engine::RectTransform>().SetSizeDelta({zoneWidth, 542});
        auto& row = zone.AddChild("Row");
        row.AddComponent<engine::RectTransform>();
        auto& group = row.AddComponent<engine::ui::HorizontalLayoutGroup>();
        // Starting from 5 on each side shows that all four values are overwritten, top and bottom
        // with 0.
        group.SetPadding({5, 5, 5, 5});
        auto& padding = zone.AddComponent<ResponsiveScreenshotsLayoutPadding>();
        padding._screenshotWidth = 977.01f;
        padding._screenshotsLayoutGroup = group;
    });
    h.Frame();
    const auto p = h.scene().Find("Row")->GetComponent<engine::ui::HorizontalLayoutGroup>()->padding();
    EXPECT_EQ(p.left, GetParam().padding);
    EXPECT_EQ(p.right, GetParam().padding);
    EXPECT_EQ(p.top, 0);
    EXPECT_EQ(p.bottom, 0);
}

// The padding is (zone - 977.01) / 4 with the fraction dropped towards zero: 1080 gives 25.7 and
// so 25, and 900 gives -19.25 and so -19, where rounding down would give -20. A zone narrower than
// one screenshot thus keeps a negative padding.
INSTANTIATE_TEST_SUITE_P(Zones, RowPaddingTest,
                         ::testing::Values(PaddingCase{1080, 25}, PaddingCase{977.01f, 0}, PaddingCase{900, -19}));

// A paged gallery at the top of a 1080 x 1920 canvas with `pages` screenshots.
class PagedGallery {
public:
    explicit PagedGallery(int pages, engine::Vec2 screen = {1080, 1920}) {
        // Set before the scene loads, because the swipe threshold is derived from the screen
        // width.
        h.loop().SetScreenSize(screen);
        h.loop().RegisterScene("gallery", [pages](engine::Scene& s, engine::DiContainer&) {
            auto& canvas = s.CreateRoot("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::ui::Canvas>();
            auto& row = content::AddPagedGallery(canvas);
            for (int i = 0; i < pages; ++i) {
                auto& shot = engine::Instantiate(content::ScreenshotTemplate(), row.sceneObject());
                engine::Sprite sprite;
                sprite.rect = {0, 0, 1920, 1080};
                shot.GetComponent<Screenshot>()->Initialize(sprite);
            }
        });
        h.loop().LoadScene("gallery");
        h.Frames(2);
        // Taken once the layout has had two frames to run; later offsets are measured from this
        // resting place of page 1.
        start = Content().localPosition();
    }

    ScrollViewSwipeController& Swipe() { return *h.scene().FindComponent<ScrollViewSwipeController>(); }
    engine::SceneObject& Content() { return *h.scene().Find("ScreenshotsRow"); }
    // A horizontal swipe over the middle of the gallery, `dx` screen pixels (negative: leftwards).
    void SwipeBy(float dx) {
        const engine::Vec2 from = h.ScreenCenterOf(*h.scene().Find("ScreenshotsGallery"));
        h.Drag(from, {from.x + dx, from.y}, 6);
    }
    // The assertion returns from this helper only, so a failed tap is reported but the calling
    // test carries on.
    void Press(const char* button) { ASSERT_TRUE(h.Tap(button)); }
    // Lets a page move end; the content's x then, relative to page 1.
    float SettledOffset() {
        // The wait has to outlast the page move, or the offset would be read halfway through it.
        h.Seconds(0.5);
        return Content().localPosition().x - start.x;
    }

    Harness h;
    engine::Vec3 start;
};

// The distance between pages uses the widest screenshot, 977.01, although the 1920 x 1080 pictures
// here are only about 963.6 wide.
constexpr float kStep = 977.01f + content::kGallerySpacing;

TEST(SwipeControllerTest, SwipesPastTheThresholdTurnThePageShorterOnesSnapBack) {
    PagedGallery g(3);
    ASSERT_EQ(g.Swipe().maxPage(), 3);
    // 1080 / 15 = 72. The swipes below show that the comparison is strict: 72 pixels snap back and
    // 73 turn the page.
    EXPECT_EQ(g.Swipe().dragThreshould(), 72);

    g.SwipeBy(-72);
    EXPECT_EQ(g.Swipe().currentPage(), 1);
    EXPECT_NEAR(g.SettledOffset(), 0, 1e-2);

    g.SwipeBy(-73);
    EXPECT_EQ(g.Swipe().currentPage(), 2);
    EXPECT_NEAR(g.SettledOffset(), -kStep, 1e-2);

    // A rightward swipe goes back a page, with the same threshold as a leftward one.
    g.SwipeBy(73);
    EXPECT_EQ(g.Swipe().currentPage(), 1);
    EXPECT_NEAR(g.SettledOffset(), 0, 1e-2);
}

TEST(SwipeControllerTest, ButtonsStepAndStopAtBothEndsWithoutATween) {
    PagedGallery g(2);
    g.Press("GalleryPreviousButton");
    // Read straight after the tap: a press at the first page must start no movement at all, not
    // one that ends where it began.
    EXPECT_EQ(g.h.scene().tweens().activeCount(), 0u);
    EXPECT_EQ(g.Swipe().currentPage(), 1);

    g.Press("GalleryNextButton");
    EXPECT_EQ(g.Swipe().currentPage(), 2);
    EXPECT_NEAR(g.SettledOffset(), -kStep, 1e-2);

    g.Press("GalleryNextButton");
    // The move to page 2 has already ended inside SettledOffset, so a tween counted here could
    // only come from this second press.
    EXPECT_EQ(g.h.scene().tweens().activeCount(), 0u);
    EXPECT_EQ(g.Swipe().currentPage(), 2);
    // 200 pixels is well past the threshold of 72, yet a swipe also stops at the last page.
    g.SwipeBy(-200);
    EXPECT_EQ(g.Swipe().currentPage(), 2);
}

TEST(SwipeControllerTest, ASinglePageNeverChanges) {
    PagedGallery g(1);
    // With one page, both ends are the same page, so the button and long swipes in either
    // direction must leave it in place.
    g.Press("GalleryNextButton");
    g.SwipeBy(-300);
    g.SwipeBy(300);
    EXPECT_EQ(g.Swipe().currentPage(), 1);
    EXPECT_NEAR(g.SettledOffset(), 0, 1e-2);
}

// 1000 / 15 is 66.67, cut to 66. The 70 pixel swipe proves that the threshold follows the screen,
// as it would fall short of the 72 used at a width of 1080. It also comes without waiting for the
// snap back of the 60 pixel one.
TEST(SwipeControllerTest, TheThresholdIsAFifteenthOfTheScreenWidthInWholePixels) {
    PagedGallery g(3, {1000, 1780});
    EXPECT_EQ(g.Swipe().dragThreshould(), 66);
    g.SwipeBy(-60);
    EXPECT_EQ(g.Swipe().currentPage(), 1);
    g.SwipeBy(-70);
    EXPECT_EQ(g.Swipe().currentPage(), 2);
}

}  // namespace
}  // namespace catalog
