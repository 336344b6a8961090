// The search of the add-on list on the authored list page, typed through SDL's text events the way
// the window hands them over: layouts and the input method give text, Backspace erases.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "catalog/AddonDataView.h"
#include "catalog/AddonListSearch.h"
#include "catalog/CatalogPagesFixture.h"
#include "engine/Input.h"
#include "engine/render/SdlEvents.h"

namespace catalog {
namespace {

using namespace testing_support;

// What the window's loop does with each SDL event it polls.
void Deliver(testing_support::Harness& h, engine::render::SdlEventTranslator& translator, const SDL_Event& sdl) {
    const auto event = translator.Translate(sdl, 1080, 1920);
    if (!event) return;
    using K = engine::render::PlatformEvent::Kind;
    auto& input = h.loop().input();
    if (event->kind == K::Text) input.QueueText(event->text);
    if (event->kind == K::Composition) input.SetComposition(event->text);
    if (event->kind == K::KeyDown) input.QueueKeyDown(event->key);
}

SDL_Event Text(Uint32 type, const char* utf8) {
    SDL_Event e{};
    e.type = type;
    std::strncpy(type == SDL_TEXTINPUT ? e.text.text : e.edit.text, utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    return e;
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

std::vector<std::string> Shown(CatalogPagesFixture& f) {
    std::vector<std::string> names;
    for (auto* view : f.All("AddonEntry"))
        if (auto* text = view->Find("AddonNameText")) names.push_back(text->GetComponent<engine::ui::Text>()->text());
    return names;
}

TEST(AddonListSearchTest, SdlTextEventsFilterTheListAndBackspaceErases) {
    CatalogPagesFixture f({.addons = {{"truck"}, {"bus"}, {"tractor"}}, .withAds = false});
    f.OpenAndSettle(app::Page::Addons);
    ASSERT_EQ(Shown(f).size(), 3u);
    ASSERT_TRUE(f.h().Tap("SearchButton"));
    f.h().Frame();
    engine::render::SdlEventTranslator sdl;

    // A composition shows in the field but filters nothing until the input method gives it.
    Deliver(f.h(), sdl, Text(SDL_TEXTEDITING, "T"));
    f.h().Frame();
    EXPECT_EQ(f.TextOf("SearchFieldText"), "T|");
    EXPECT_EQ(Shown(f).size(), 3u);
    Deliver(f.h(), sdl, Text(SDL_TEXTEDITING, ""));
    Deliver(f.h(), sdl, Text(SDL_TEXTINPUT, "T"));
    Deliver(f.h(), sdl, Text(SDL_TEXTINPUT, "r"));
    f.h().Frame();
    EXPECT_EQ(Shown(f), (std::vector<std::string>{"Truck", "Tractor"}));
    Deliver(f.h(), sdl, Text(SDL_TEXTINPUT, "u"));
    f.h().Frame();
    EXPECT_EQ(Shown(f), (std::vector<std::string>{"Truck"}));
    // Backspace erases while the field takes typing: no page change.
    Deliver(f.h(), sdl, Key(SDLK_BACKSPACE));
    f.h().Frame();
    EXPECT_EQ(f.TextOf("SearchFieldText"), "Tr|");
    EXPECT_EQ(Shown(f), (std::vector<std::string>{"Truck", "Tractor"}));
    EXPECT_EQ(f.opener().currentPage(), app::Page::Addons);
}

}  // namespace
}  // namespace catalog
