/*
 * Puts the files a fuzz target's parser reads on disk, with function-local statics holding what
 * lasts between inputs: the folder path and the text of bundled assets already read.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace fuzz {

const std::filesystem::path& ScratchFolder() {
    // The lambda runs on the first call only, so later calls cost no file system work.
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("addon-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write the fuzz input to " + file.string());
}

std::filesystem::path SourceAssets() { return ADDON_SOURCE_ASSETS; }

void RestoreBundled(const std::filesystem::path& relative, const std::filesystem::path& file) {
    static std::map<std::filesystem::path, std::string> contents;
    auto it = contents.find(relative);
    if (it == contents.end()) {
        std::ifstream in(SourceAssets() / relative, std::ios::binary);
        // Thrown before anything is stored, so an unreadable asset never enters the map as an
        // empty one.
        if (!in) throw std::runtime_error("cannot read the bundled asset " + relative.string());
        it = contents.emplace(relative, std::string(std::istreambuf_iterator<char>(in), {})).first;
    }
    // Written on every call, cached or not, which undoes what an earlier input left in the file.
    WriteBytes(file, reinterpret_cast<const std::uint8_t*>(it->second.data()), it->second.size());
}

}  // namespace fuzz
