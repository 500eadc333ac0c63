#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Kvt {

/// The kind of a typed-store entry: `shortType` is the tag stored before the payload, `type` the name used in
/// messages. A plain descriptor with both empty stands for a tag that the store does not know.
class VltBaseType {
public:
    VltBaseType() = default;
    virtual ~VltBaseType() = default;

    std::string type;
    std::string shortType;

    bool operator==(const VltBaseType& other) const { return shortType == other.shortType; }

protected:
    VltBaseType(std::string longName, std::string tag) : type(std::move(longName)), shortType(std::move(tag)) {}
};

#define KVT_VALUE_KIND(Name, longName, tag)    \
    /** The stored kind tagged tag. */         \
    class Name : public VltBaseType {          \
    public:                                    \
        Name() : VltBaseType(longName, tag) {} \
    }

KVT_VALUE_KIND(VltBoolType, "bool", "b");
KVT_VALUE_KIND(VltBoolArrayType, "boolArray", "b[]");
KVT_VALUE_KIND(VltIntType, "int", "i");
KVT_VALUE_KIND(VltIntArrayType, "intArray", "i[]");
KVT_VALUE_KIND(VltLongType, "long", "l");
KVT_VALUE_KIND(VltLongArrayType, "longArray", "l[]");
KVT_VALUE_KIND(VltFloatType, "float", "f");
KVT_VALUE_KIND(VltFloatArrayType, "floatArray", "f[]");
KVT_VALUE_KIND(VltDoubleType, "double", "d");
KVT_VALUE_KIND(VltDoubleArrayType, "doubleArray", "d[]");
KVT_VALUE_KIND(VltVector2Type, "Vector2", "v2");
KVT_VALUE_KIND(VltVector2ArrayType, "Vector2Array", "v2[]");
KVT_VALUE_KIND(VltVector3Type, "Vector3", "v3");
KVT_VALUE_KIND(VltVector3ArrayType, "Vector3Array", "v3[]");
KVT_VALUE_KIND(VltVector4Type, "Vector4", "v4");
KVT_VALUE_KIND(VltVector4ArrayType, "Vector4Array", "v4[]");
KVT_VALUE_KIND(VltQuaternionType, "Quaternion", "q");
KVT_VALUE_KIND(VltQuaternionArrayType, "QuaternionArray", "q[]");
KVT_VALUE_KIND(VltRectType, "Rect", "r");
KVT_VALUE_KIND(VltRectArrayType, "RectArray", "r[]");
KVT_VALUE_KIND(VltColorType, "Color", "c");
KVT_VALUE_KIND(VltColorArrayType, "ColorArray", "c[]");
KVT_VALUE_KIND(VltDateTimeType, "datetime", "dt");
KVT_VALUE_KIND(VltDateTimeArrayType, "datetimeArray", "dt[]");
KVT_VALUE_KIND(VltStringType, "string", "s");
KVT_VALUE_KIND(VltStringArrayType, "stringArray", "s[]");
KVT_VALUE_KIND(VltTexture2DType, "texture2D", "t");
KVT_VALUE_KIND(VltObjectType, "Object", "o");

#undef KVT_VALUE_KIND

/// Finds the descriptor of a stored tag.
class VltTypeUtil {
public:
    /// A new descriptor for `tag`, matched exactly; a plain, empty descriptor when the tag is unknown.
    static std::unique_ptr<VltBaseType> GetType(std::string_view tag);
};

}  // namespace Kvt
