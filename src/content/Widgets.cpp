#include "content/Widgets.h"

#include "app/LoadingBar.h"
#include "app/ReturnButton.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/LocalizedText.h"
#include "shell/PlayButtonSoundOnClick.h"

namespace content {

using engine::SceneObject;
using engine::Vec2;

namespace {

// Drops the fraction, since sprites are painted in whole units.
int Units(float v) { return static_cast<int>(v); }

}  // namespace

// The offsets are the distances of the lower left and upper right corners from their anchors.
// Offsets of 100 and -60 on a stretched axis leave 100 free at the start and 60 at the end: the
// size delta is -160 and, with a pivot of 0.5, the position is 20.
SceneObject& AddRect(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin,
                     Vec2 offsetMax) {
    auto& o = parent.AddChild(name);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchorMin(anchorMin);
    rt.SetAnchorMax(anchorMax);
    rt.SetSizeDelta(offsetMax - offsetMin);
    // The position refers to the pivot, so it is taken between the two offsets at the pivot's
    // share. Changing the pivot later moves the rectangle unless the position is set again.
    rt.SetAnchoredPosition(
        {engine::Lerp(offsetMin.x, offsetMax.x, rt.pivot().x), engine::Lerp(offsetMin.y, offsetMax.y, rt.pivot().y)});
    return o;
}

SceneObject& AddPanel(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                      engine::Color color) {
    auto& o = AddRect(parent, name, anchorMin, anchorMax);
    o.AddComponent<engine::ui::Image>().color = color;
    return o;
}

// Replaces the position, including one that AddRect worked out from offsets; it does not add to
// it. The size and the anchors stay as they are.
SceneObject& At(SceneObject& object, Vec2 offset) {
    object.rectTransform()->SetAnchoredPosition(offset);
    return object;
}

SceneObject& AddText(SceneObject& parent, const std::string& name, const std::string& text, TextStyle style,
                     Vec2 anchorMin, Vec2 anchorMax) {
    auto& o = AddRect(parent, name, anchorMin, anchorMax);
    auto& t = o.AddComponent<engine::ui::Text>();
    t.SetText(text);
    t.SetFontSize(style.size);
    t.SetAlignment(style.align);
    t.color = style.color;
    t.SetBold(style.bold);
    return o;
}

SceneObject& AddIcon(SceneObject& parent, const std::string& name, Icon icon, Vec2 anchor, float size,
                     engine::Color color) {
    auto& o = AddRect(parent, name, anchor, anchor, {-size / 2, -size / 2}, {size / 2, size / 2});
    auto& image = o.AddComponent<engine::ui::Image>();
    image.sprite = IconSprite(icon);
    image.color = color;
    image.preserveAspect = true;
    // Lets presses pass through the icon to the button beneath it.
    image.raycastTarget = false;
    return o;
}

SceneObject& AddCard(SceneObject& parent, const std::string& name, Vec2 size, engine::Color color, int radius) {
    auto& o = parent.AddChild(name);
    o.AddComponent<engine::RectTransform>().SetSizeDelta(size);
    auto& image = o.AddComponent<engine::ui::Image>();
    // The picture is painted for the size given here, so resizing the card later does not repaint
    // its corners.
    image.sprite = RoundedSprite(Units(size.x), Units(size.y), radius);
    image.color = color;
    image.raycastTarget = false;
    return o;
}

SceneObject& AddButton(SceneObject& parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 offset,
                       Vec2 size, ButtonLook look) {
    // The offset is the button's centre measured from the anchor; half the size on either side
    // gives the edges.
    auto& o = AddRect(parent, name, anchor, anchor, offset - size * 0.5f, offset + size * 0.5f);
    auto& image = o.AddComponent<engine::ui::Image>();
    image.sprite = RoundedSprite(Units(size.x), Units(size.y), Units(size.y / 2));
    image.color = look.color;
    o.AddComponent<engine::ui::Button>();
    // Every button a user presses clicks.
    o.AddComponent<shell::PlayButtonSoundOnClick>();
    // With an icon the label starts after it; either way it keeps clear of the rounded ends.
    const float left = look.icon ? size.y * 0.9f : size.y * 0.3f, right = size.y * 0.3f;
    if (look.icon)
        At(AddIcon(o, name + "Icon", *look.icon, {0, 0.5f}, size.y * 0.46f, palette::kText), {size.y * 0.55f, 0});
    // The label object is created even for an empty text, so its name can be relied on. An empty
    // label drops its insets, since there is nothing to keep clear of the ends.
    auto& text =
        AddRect(o, name + "Label", {0, 0}, {1, 1}, {label.empty() ? 0 : left, 0}, {label.empty() ? 0 : -right, 0});
    auto& t = text.AddComponent<engine::ui::Text>();
    t.SetText(label);
    t.SetFontSize(look.fontSize);
    t.color = palette::kText;
    t.SetBold(true);
    // A label stays on one line and is drawn smaller rather than past its button.
    t.SetWrap(false);
    // Works together with the switched-off wrapping: a long translation can only get smaller, not
    // take a second line.
    t.SetShrinkToFit(true);
    return o;
}

// Adds the RectTransform itself, so it must be called once on a root that has none yet, and before
// code that uses the root's rectTransform().
engine::RectTransform& MakePageRoot(SceneObject& root, engine::Color background) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.Stretch();
    root.AddComponent<engine::ui::Image>().color = background;
    return rt;
}

SceneObject& AddPageHeader(SceneObject& page, const std::string& title, std::optional<app::Page> returnTo) {
    auto& header = AddPanel(page, "Header", {0, 1}, {1, 1}, palette::kSurface);
    header.rectTransform()->SetSizeDelta({0, kHeaderHeight});
    header.rectTransform()->SetAnchoredPosition({0, -kHeaderHeight / 2});
    AddPanel(header, "HeaderAccent", {0, 0}, {1, 0}, palette::kPrimary).rectTransform()->SetSizeDelta({0, 6});
    // Room for the return button and a clear gap on both sides keeps the title centred on the
    // page; a long title takes two lines before it is drawn smaller, so the titles of the pages
    // keep one size.
    auto& titleText = AddText(header, "TitleText", title, {.size = kHeaderTitleFont, .bold = true}, {0, 0}, {1, 1});
    titleText.rectTransform()->SetSizeDelta({-2 * (kMargin + 140 + 24), -24});
    titleText.GetComponent<engine::ui::Text>()->SetWrap(true);
    titleText.GetComponent<engine::ui::Text>()->SetShrinkToFit(true);
    if (returnTo) AddReturnButton(header).AddComponent<app::ReturnButton>()._pageToReturn = *returnTo;
    return titleText;
}

// Makes the look of the button only and sets no target. AddPageHeader adds the component that
// holds the page to return to; another caller can attach a different action.
SceneObject& AddReturnButton(SceneObject& header) {
    const float size = 140;
    // Adding half the size puts the left edge, and not the centre, at kMargin from the header's
    // side.
    auto& back = AddButton(header, "ReturnButton", "", {0, 0.5f}, {kMargin + size / 2, 0}, {size, size},
                           {.color = palette::kSecondaryButton});
    AddIcon(back, "ReturnIcon", Icon::Back, kMiddle, size * 0.5f, palette::kText);
    return back;
}

SceneObject& Localize(SceneObject& object, const std::string& key) {
    // A text object is localized directly. For a button the text is in the child that AddButton
    // names after it, so renaming the button beforehand would break this lookup.
    auto* target = object.GetComponent<engine::ui::Text>() ? &object : object.FindChild(object.name() + "Label");
    // With neither a text nor a label child, the component goes on the object itself.
    if (!target) target = &object;
    auto& localized = target->AddComponent<shell::LocalizedText>();
    localized._table = "UI";
    localized._key = key;
    // Returns the object passed in, even when the component went on its label.
    return object;
}

// Stretches over the page, less the banner room at the bottom and, if asked for, the header at the
// top. Children placed at the middle are therefore centred in what is left and not on the whole
// page.
SceneObject& AddPageBody(SceneObject& page, WithHeader header) {
    return AddRect(page, "Body", {0, 0}, {1, 1}, {0, kBannerRoom},
                   {0, header == WithHeader::Yes ? -kHeaderHeight : 0.0f});
}

// The bar is a strip as wide as the page that starts right above the banner room. The caller gets
// the button in its middle.
SceneObject& AddActionBar(SceneObject& page, const std::string& buttonName, const std::string& label) {
    auto& bar = AddRect(page, "ActionBar", {0, 0}, {1, 0}, {0, kBannerRoom}, {0, kBannerRoom + kActionBarHeight});
    return AddButton(bar, buttonName, label, kMiddle, {0, 0}, kWideButton);
}

// Returns the content object: rows added to it are stacked from top to bottom. The view always
// leaves room for a header at the top, and `bottom` is the space kept free below, so a page with
// an action bar has to count both the banner room and the bar's height.
SceneObject& AddVerticalScroll(SceneObject& page, const std::string& name, float bottom, float spacing) {
    auto& view = AddRect(page, name, {0, 0}, {1, 1}, {0, bottom}, {0, -kHeaderHeight});
    // A clear graphic, so that drags anywhere in the view reach the scroll rect.
    view.AddComponent<engine::ui::Image>().color = {0, 0, 0, 0};
    // The mask cuts off rows that scroll out of the view, without drawing its own graphic.
    view.AddComponent<engine::ui::Mask>().showMaskGraphic = false;
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    scroll.horizontal = false;
    auto& content = AddRect(view, name + "Content", {0, 1}, {1, 1});
    auto* rt = content.rectTransform();
    // A pivot on the top edge makes the content grow downwards as rows are added, so the first row
    // stays in place. The size and position are set after it because AddRect worked out its values
    // for the earlier pivot.
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    auto& group = content.AddComponent<engine::ui::VerticalLayoutGroup>();
    group.SetPadding({kMargin, kMargin, kMargin, kMargin});
    group.SetSpacing(spacing);
    group.SetChildControlWidth(true);
    group.SetChildForceExpandWidth(true);
    // The group sets the rows' heights and the fitter below sets the content to its preferred
    // height, so the scroll range follows the rows without a fixed number.
    group.SetChildControlHeight(true);
    content.AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(engine::ui::FitMode::PreferredSize);
    scroll.content = rt;
    return content;
}

app::LoadingBar& AddLoadingBar(SceneObject& parent, Vec2 anchor, float width, LoadingBarLook look,
                               std::mt19937* random) {
    const float trackHeight = 44;
    // The percent text fills the upper half of this 180-unit box. The track lies in the lower
    // half, 20 units above the bottom edge, leaving 26 units between them.
    auto& root = AddRect(parent, "LoadingBar", anchor, anchor, {-width / 2, -90}, {width / 2, 90});
    auto& percent = AddText(root, "PercentText", "0%", {.size = 56, .bold = true}, {0, 1}, {1, 1});
    percent.rectTransform()->SetSizeDelta({0, 90});
    percent.rectTransform()->SetAnchoredPosition({0, -45});

    // The radius is half the track's height, 22 units, so the ends are half circles; the fill
    // reuses the sprite to match them.
    const engine::Sprite track = RoundedSprite(Units(width), Units(trackHeight), Units(trackHeight / 2));
    auto& trackObject = AddRect(root, "Track", {0, 0}, {1, 0}, {0, 20}, {0, 20 + trackHeight});
    auto& trackImage = trackObject.AddComponent<engine::ui::Image>();
    trackImage.sprite = track;
    trackImage.color = palette::kTrack;
    trackImage.raycastTarget = false;
    auto& fill = AddRect(trackObject, "Fill", {0, 0}, {1, 1});
    auto& fillImage = fill.AddComponent<engine::ui::Image>();
    fillImage.sprite = track;
    fillImage.color = palette::kPrimary;
    fillImage.type = engine::ui::ImageType::Filled;
    fillImage.fillAmount = 0;
    fillImage.raycastTarget = false;

    auto& bar = root.AddComponent<app::LoadingBar>();
    bar._minDuration = look.minDuration;
    bar._maxDuration = look.maxDuration;
    bar._showAppOpenAd = look.showAppOpenAd;
    // The bar drives these two widgets by pointer. Both sit in its own subtree, and a caller may
    // clear the text pointer, as the no-connection page does.
    bar._loadingProgressBar = &fillImage;
    bar._loadPercentText = percent.GetComponent<engine::ui::Text>();
    bar._errorColor = palette::kError;
    bar._imagesToColor = {&fillImage};
    // May be null, as on the no-connection page; otherwise the generator must outlive the bar.
    bar._random = random;
    return bar;
}

}  // namespace content
