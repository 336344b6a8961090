#include "shell/AppReviewBinding.h"

#include "app/Toast.h"
#include "platform/LinkOpener.h"
#include "shell/AppReview.h"

namespace shell {

void AppReviewBinding::Awake() {
    if (_links) AppReview::Configure(_store, *_links);
}

void AppReviewBinding::Update() {
    if (!_links || _links->TakeUnopened().empty()) return;
    if (auto* toast = _toast.get()) toast->Show("NoBrowser");
}

void AppReviewBinding::OnDestroy() { AppReview::Clear(); }

}  // namespace shell
