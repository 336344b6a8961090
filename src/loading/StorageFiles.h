#pragma once
// The file operations of the loader chain. Each raises the engine error that matches what went
// wrong (see platform/FileErrors.h), naming the path.
#include <filesystem>

namespace loading {

bool FileExists(const std::filesystem::path& path);
void DeleteFile(const std::filesystem::path& path);
// Like DeleteFile, but a file that is not there is no failure.
void DeleteFileIfExists(const std::filesystem::path& path);
// Creates the folder and its missing parents; an existing folder is fine.
void CreateFolders(const std::filesystem::path& folder);
// Renames `from` to `to` within one folder and flushes the folder, so the new name survives a
// crash. The file itself must have been flushed already.
void MoveFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace loading
