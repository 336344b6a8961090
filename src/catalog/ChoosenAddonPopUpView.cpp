/*
 * Writes the pop-up's question once, when it wakes, and turns a press of the confirm button into a
 * move to the add-on info page. Construct resolves the services first, because both the question
 * and the press handler use them.
 */
#include "catalog/ChoosenAddonPopUpView.h"

#include "app/PageOpener.h"
#include "catalog/ChosenAddon.h"
#include "engine/DiContainer.h"
#include "engine/Scene.h"
#include "platform/Localization.h"

namespace catalog {

void ChoosenAddonPopUpView::Construct(engine::DiContainer& container) {
    _pageOpener = &container.Resolve<app::PageOpener>();
    _localization = &container.Resolve<platform::Localization>();
}

void ChoosenAddonPopUpView::Awake() {
    if (auto* button = _confirmChoosenAddonButton.get()) button->AddClickHandler([this] { OpenAddonMoreInfoPage(); });
    SetChoosenAddonText();
}

void ChoosenAddonPopUpView::SetChoosenAddonText() {
    // The question is built before the text reference is checked, so an exception from building it
    // surfaces even with no text set.
    const std::string question =
        QuestionAboutChosenAddon(_localization, ChoosenAddonPopUp, ChoosenAddon, "ChoosenAddonPopUpView", "the chosen-add-on pop-up");
    if (auto* text = _choosenAddonText.get()) text->text = question;
}

void ChoosenAddonPopUpView::OpenAddonMoreInfoPage() { ConfirmPopUp(*this, *_pageOpener, app::Page::AddonInfo); }

}  // namespace catalog
