#pragma once
// A loader whose loaded thing is one file.
#include <string>

#include "loading/ILoader.h"

namespace loading {

class IFileLoader : public ILoader {
public:
    // A load replaces a file that is already at the destination.
    virtual bool IsOverwriteFile() const = 0;
    virtual void SetIsOverwriteFile(bool overwrite) = 0;
    // Full path of the destination file.
    virtual const std::string& PathToFile() const = 0;
};

}  // namespace loading
