/*
 * Configures AppReview on Awake when an opener is set, and clears it on destruction.
 */
#include "shell/AppReviewBinding.h"

#include "shell/AppReview.h"

namespace shell {

void AppReviewBinding::Awake() {
    if (_links) AppReview::Configure(_store, *_links);
}

void AppReviewBinding::OnDestroy() { AppReview::Clear(); }

}  // namespace shell
