#pragma once

namespace loading {

// How one opening of a stored add-on file ended.
enum class AddonOpenResult {
    Success = 0,       // the platform's opener took the file
    Deleted = 1,       // no file at the path
    NotInstalled = 2,  // no app handles the file: the target game is missing
    NotSuported = 3,   // the platform cannot make the call
    Unknown = 4,       // any other failure
};

}  // namespace loading
