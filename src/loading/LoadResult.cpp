/*
 * Gives a load result its text through a lookup in one constant table.
 */
#include "loading/LoadResult.h"

#include "engine/EnumNames.h"

namespace loading {

namespace {
// A value added to LoadResult needs a row here too; each present one has exactly one.
constexpr engine::EnumName<LoadResult> kNames[] = {
    {LoadResult::InProgress, "InProgress"},
    {LoadResult::Success, "Success"},
    {LoadResult::Cancel, "Cancel"},
    {LoadResult::DiskIsFull, "DiskIsFull"},
    {LoadResult::NoAccess, "NoAccess"},
    {LoadResult::InternalError, "InternalError"},
    {LoadResult::ConnectionError, "ConnectionError"},
    {LoadResult::UnknownError, "UnknownError"},
};
}  // namespace

std::string_view ToString(LoadResult result) { return engine::NameIn(kNames, result, "UnknownError"); }

}  // namespace loading
