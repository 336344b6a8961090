#pragma once
// Which notice (a key of the "Toast" string table) tells the user how an install or an opening
// of an add-on failed. Outcomes that are no failure the user should hear of have none: a success,
// a cancelled install, an install already under way.
#include <optional>
#include <string_view>

#include "loading/AddonOpenResult.h"
#include "loading/LoadResult.h"

namespace loading {

enum class SourceFile { Present, Missing };

// `source` tells an install that failed because the add-on's own file is not there (the asset
// location answered "not found") from other internal failures.
std::optional<std::string_view> InstallFailureNotice(LoadResult result, SourceFile source);
std::optional<std::string_view> OpenFailureNotice(AddonOpenResult result);

}  // namespace loading
