// A native ad view in a headless scene, filled with ads of the simulated first network.
#include <gtest/gtest.h>

#include "ads/native/NativeAdBoxColliderDisabler.h"
#include "ads/native/NativeComponentsContainer.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

namespace {

using namespace engine;
using namespace engine::physics;
using ads::native::NativeAdLoadingOption;
using ads::native::NativeComponentsContainer;
using platform::sim::NativeAd;
using platform::sim::NativeAdContent;

// Builds a native ad view by code, hands it an ad and reads back from the scene what its container
// did: the look before and after the fill, texts, sprites, registered objects and collider
// companions. Each View owns its own scene, whose setup creates the elements first and then the
// container that receives pointers to them. Fill passes an ad and runs a frame, after which the
// helpers look objects up by name. Template decides which pointers are set, so one setup serves
// complete, reduced and broken views.
enum class Template { Full, WithoutRecommended, Empty };

struct View {
    explicit View(NativeAdLoadingOption option, Template kind = Template::Full)
        : h([&](Scene& s, DiContainer&) {
              root = &s.CreateRoot("NativeAdView");
              root->AddComponent<RectTransform>().SetSizeDelta({1000, 200});
              group = &root->AddComponent<ui::CanvasGroup>();
              NativeComponentsContainer::Elements e;
              // Every element gets a collider, because the companion test follows each disabler's
              // DependentCollider back to its element by name. The new object is a direct child of
              // root, where Child can find it.
              auto element = [&](const std::string& name) -> SceneObject& {
                  auto& o = root->AddChild(name);
                  o.AddComponent<RectTransform>().SetSizeDelta({100, 50});
                  o.AddComponent<BoxCollider>();
                  return o;
              };
              auto text = [&](const std::string& name) {
                  auto& t = element(name).AddComponent<ui::Text>();
                  // This text marks an element the fill left alone; the test with an empty call to
                  // action recognizes it by this.
                  t.SetText("Authored");
                  return &t;
              };
              auto image = [&](const std::string& name) { return &element(name).AddComponent<ui::Image>(); };
              if (kind != Template::Empty) {
                  e.adChoicesLogo = image("NativeAdChoicesLogo");
                  e.headlineText = text("NativeAdHeadline");
                  e.icon = image("NativeAdIcon");
                  e.callToActionText = text("NativeAdCallToAction");
              }
              // WithoutRecommended stops before these three and must log no exception, whereas
              // Empty also lacks the four above and must log one for each of those.
              if (kind == Template::Full) {
                  e.image = image("NativeAdImage");
                  e.bodyText = text("NativeAdBody");
                  e.advertiserText = text("NativeAdAdvertiser");
              }
              container = &root->AddComponent<NativeComponentsContainer>(nullptr, 1u << 8, option, e);
          }) {
        h.Frame();
    }

    // Looks only at root's direct children and needs the exact name, so "NativeAdIcon" doesn't
    // match its companion "NativeAdIcon BoxColliderDisabler". An unknown name throws, which fails
    // the test at the lookup.
    SceneObject& Child(const std::string& name) {
        for (auto& c : root->children())
            if (c->name() == name) return *c;
        throw std::runtime_error("no " + name);
    }
    bool Shown(const std::string& name) { return Child(name).activeSelf(); }
    std::string Text(const std::string& name) { return Child(name).GetComponent<ui::Text>()->text(); }
    // Returns the ad because it holds the registrations that the test then reads through
    // Registered.
    std::shared_ptr<NativeAd> Fill(NativeAdContent content) {
        auto ad = std::make_shared<NativeAd>("unit", std::move(content));
        container->SetFill(ad);
        h.Frame();
        return ad;
    }
    // Flattens the groups into entries such as "icon:NativeAdIcon", in the order registered()
    // yields them. Tests compare whole lists, so an extra, missing or reordered registration
    // fails.
    std::vector<std::string> Registered(const NativeAd& ad) {
        std::vector<std::string> out;
        for (auto& [kind, objects] : ad.registered())
            for (const auto& o : objects) out.push_back(kind + ":" + o->name());
        return out;
    }

    // These pointers stand before h because members are initialized in declaration order: the
    // setup lambda passed to h writes them, and with h first, their nullptr initializers would run
    // after h's constructor and erase anything stored by then.
    SceneObject* root = nullptr;
    ui::CanvasGroup* group = nullptr;
    NativeComponentsContainer* container = nullptr;
    testing_support::Harness h;
};

TEST(NativeComponentsContainerTest, TheLoadingLookEndsWithTheFillAndEveryElementIsRegistered) {
    View hidden(NativeAdLoadingOption::SetVisibility);
    EXPECT_TRUE(hidden.root->activeSelf());
    EXPECT_EQ(hidden.group->alpha, 0.0f) << "a transparent gap keeps the entry's room";
    View absent(NativeAdLoadingOption::SetActive);
    EXPECT_FALSE(absent.root->activeSelf()) << "the entry takes no room until filled";

    // The two options differ only until an ad arrives, so both views go through the same checks
    // after Fill.
    for (View* v : {&hidden, &absent}) {
        auto ad = v->Fill(NativeAdContent::Sample(1));
        EXPECT_TRUE(v->root->activeSelf());
        EXPECT_EQ(v->group->alpha, 1.0f);
        EXPECT_EQ(v->Text("NativeAdHeadline"), ad->GetHeadlineText());
        EXPECT_EQ(v->Text("NativeAdCallToAction"), "Install");
        EXPECT_EQ(v->Text("NativeAdBody"), ad->GetBodyText());
        EXPECT_EQ(v->Text("NativeAdAdvertiser"), "Sample Studio");
        EXPECT_EQ(v->Registered(*ad),
                  (std::vector<std::string>{"adChoicesLogo:NativeAdChoicesLogo", "advertiser:NativeAdAdvertiser",
                                            "body:NativeAdBody", "callToAction:NativeAdCallToAction",
                                            "headline:NativeAdHeadline", "icon:NativeAdIcon", "image:NativeAdImage"}));
    }
    EXPECT_EQ(hidden.h.log().Count("exception"), 0u);
}

TEST(NativeComponentsContainerTest, MissingAssetsHideTheirElementsAndAnEmptyCallToActionKeepsTheAuthoredText) {
    View v(NativeAdLoadingOption::SetVisibility);
    NativeAdContent c = NativeAdContent::Sample(2);
    c.icon = nullptr;
    c.adChoicesLogo = nullptr;
    c.callToAction.clear();
    c.body.clear();
    // Three images are offered and the first must win. Fill takes its argument by value, so c
    // still holds the texture to compare with.
    c.images = {c.images[0], NativeAdContent::Sample(3).images[0], NativeAdContent::Sample(4).images[0]};
    auto ad = v.Fill(c);
    EXPECT_FALSE(v.Shown("NativeAdIcon"));
    EXPECT_FALSE(v.Shown("NativeAdChoicesLogo"));
    EXPECT_FALSE(v.Shown("NativeAdBody"));
    EXPECT_TRUE(v.Shown("NativeAdHeadline"));
    EXPECT_TRUE(v.Shown("NativeAdCallToAction"));
    EXPECT_EQ(v.Text("NativeAdCallToAction"), "Authored");
    EXPECT_EQ(v.Child("NativeAdImage").GetComponent<ui::Image>()->sprite->texture, c.images[0]);
    // The call to action is absent here although its element is still shown: keeping the authored
    // text doesn't register it.
    EXPECT_EQ(v.Registered(*ad), (std::vector<std::string>{"advertiser:NativeAdAdvertiser", "headline:NativeAdHeadline",
                                                           "image:NativeAdImage"}));
}

TEST(NativeComponentsContainerTest, EachSetElementGetsACompanionAndMissingRequiredOnesAreLogged) {
    struct Case {
        Template kind;
        // Element names in the order disablers() lists them, which is not the order View creates
        // them in: the advertiser comes second here but is created last.
        std::vector<std::string> companions;
        std::vector<std::string> errors;
    };
    for (const Case& c :
         {Case{Template::Full,
               {"NativeAdChoicesLogo", "NativeAdAdvertiser", "NativeAdBody", "NativeAdHeadline", "NativeAdCallToAction",
                "NativeAdIcon", "NativeAdImage"},
               {}},
          Case{Template::WithoutRecommended,
               {"NativeAdChoicesLogo", "NativeAdHeadline", "NativeAdCallToAction", "NativeAdIcon"},
               {}},
          Case{Template::Empty, {}, {"_adChoicesLogo", "_headlineText", "_icon", "_callToActionText"}}}) {
        View v(NativeAdLoadingOption::SetVisibility, c.kind);
        std::vector<std::string> companions;
        for (auto* d : v.container->disablers()) {
            ASSERT_NE(d->DependentCollider, nullptr);
            const std::string element = d->DependentCollider->sceneObject().name();
            EXPECT_EQ(d->sceneObject().name(), element + " BoxColliderDisabler");
            EXPECT_EQ(d->sceneObject().parent(), v.root) << "a sibling of its element";
            companions.push_back(element);
        }
        EXPECT_EQ(companions, c.companions);
        std::vector<std::string> errors;
        for (auto& line : v.h.log().lines)
            if (line.level == "exception") errors.push_back(line.text);
        ASSERT_EQ(errors.size(), c.errors.size());
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_NE(errors[i].find("NullReferenceError: " + c.errors[i]), std::string::npos) << errors[i];
    }
}

}  // namespace
