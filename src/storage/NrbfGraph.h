#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

/// The object graphs of the binary remoting format ([MS-NRBF]) that stored objects take: classes with named, typed
/// members, arrays, texts and primitives.
namespace Kvt::Nrbf {

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    Single = 11,
};

/// How a member or array element is typed in the stream.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// The declared type of a member or array element. `className` is set for the class kinds, `library` for `Class`,
/// `primitive` for the primitive kinds.
struct TypeRef {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string className;
    std::string library;
    bool operator==(const TypeRef&) const = default;
};

struct Object;
struct Array;
using ObjectPtr = std::shared_ptr<Object>;
using ArrayPtr = std::shared_ptr<Array>;
struct Null {
    bool operator==(const Null&) const = default;
};
using Value = std::variant<Null, bool, std::uint8_t, std::int16_t, std::int32_t, std::int64_t, float, double,
                           std::string, ObjectPtr, ArrayPtr>;

struct Member {
    std::string name;
    TypeRef type;
    Value value;
};

/// An instance of a class; `library` is empty for the classes of the system library. An object of a value type
/// is written inside its owner instead of by reference.
struct Object {
    std::string className;
    std::string library;
    std::vector<Member> members;
    bool valueType = false;
};

/// A one-dimensional array, whose elements all have the declared `element` type.
struct Array {
    TypeRef element;
    std::vector<Value> elements;
};

/// The full name of the system library, which the format leaves unnamed in its records.
inline constexpr const char* kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
/// The library that the game's own stored classes belong to.
inline constexpr const char* kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace Kvt::Nrbf
