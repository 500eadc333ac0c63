/*
 * Turns the tag of a stored entry into a new descriptor object, by looking it up in a fixed table
 * of tags and factory functions.
 */
#include "storage/VltBaseType.h"

#include <functional>
#include <utility>

namespace Kvt {
namespace {

// Pairs a tag with a function that makes a Kind. The lambda captures nothing, so it converts to
// the plain function pointer that the table holds. The tag is only viewed, so it must outlive the
// table, as string literals do.
template <class Kind>
std::pair<std::string_view, std::unique_ptr<VltBaseType> (*)()> Entry(std::string_view tag) {
    return {tag, [] { return std::unique_ptr<VltBaseType>(std::make_unique<Kind>()); }};
}

}  // namespace

std::unique_ptr<VltBaseType> VltTypeUtil::GetType(std::string_view tag) {
    static const std::pair<std::string_view, std::unique_ptr<VltBaseType> (*)()> kinds[] = {
        Entry<VltBoolType>("b"),       Entry<VltBoolArrayType>("b[]"),
        Entry<VltIntType>("i"),        Entry<VltIntArrayType>("i[]"),
        Entry<VltLongType>("l"),       Entry<VltLongArrayType>("l[]"),
        Entry<VltFloatType>("f"),      Entry<VltFloatArrayType>("f[]"),
        Entry<VltDoubleType>("d"),     Entry<VltDoubleArrayType>("d[]"),
        Entry<VltVector2Type>("v2"),   Entry<VltVector2ArrayType>("v2[]"),
        Entry<VltVector3Type>("v3"),   Entry<VltVector3ArrayType>("v3[]"),
        Entry<VltVector4Type>("v4"),   Entry<VltVector4ArrayType>("v4[]"),
        Entry<VltQuaternionType>("q"), Entry<VltQuaternionArrayType>("q[]"),
        Entry<VltRectType>("r"),       Entry<VltRectArrayType>("r[]"),
        Entry<VltColorType>("c"),      Entry<VltColorArrayType>("c[]"),
        Entry<VltDateTimeType>("dt"),  Entry<VltDateTimeArrayType>("dt[]"),
        Entry<VltStringType>("s"),     Entry<VltStringArrayType>("s[]"),
        Entry<VltTexture2DType>("t"),  Entry<VltObjectType>("o"),
    };
    // Whole tags are compared, so "i[]" never matches "i" and the order of the table does not
    // matter.
    for (const auto& [known, make] : kinds) {
        if (known == tag) return make();
    }
    // Callers get an empty descriptor here, not null.
    return std::make_unique<VltBaseType>();
}

}  // namespace Kvt
