#include "storage/StoredClasses.h"

#include <map>
#include <stdexcept>

#include <fmt/format.h>

namespace Kvt {
namespace {

using engine::TypeInfo;
using engine::ValueRef;
using Nrbf::BinaryType;
using Nrbf::PrimitiveType;
using Nrbf::TypeRef;
using Kind = TypeInfo::Kind;

constexpr const char* kListClass = "System.Collections.Generic.List`1";
constexpr const char* kListItems = "_items";
constexpr const char* kListSize = "_size";
constexpr const char* kListVersion = "_version";
constexpr const char* kBoxedValue = "m_value";
// Stored objects hold nothing deeper than this; deeper graphs are damage.
constexpr int kMaxDepth = 32;

struct ClassName {
    std::string className;
    std::string library;
};

std::map<const TypeInfo*, ClassName>& Registry() {
    static std::map<const TypeInfo*, ClassName> registry;
    return registry;
}

/// How a C++ type appears in streams: as a member, as an array element, and by its assembly-qualified name.
struct StreamType {
    TypeRef member;
    TypeRef element;
    std::string qualifiedName;
};

struct PrimitiveName {
    const TypeInfo* type;
    PrimitiveType primitive;
    const char* name;
};

const PrimitiveName kPrimitives[] = {
    {&engine::kTypeInfo<bool>, PrimitiveType::Boolean, "System.Boolean"},
    {&engine::kTypeInfo<std::uint8_t>, PrimitiveType::Byte, "System.Byte"},
    {&engine::kTypeInfo<std::int16_t>, PrimitiveType::Int16, "System.Int16"},
    {&engine::kTypeInfo<std::int32_t>, PrimitiveType::Int32, "System.Int32"},
    {&engine::kTypeInfo<std::int64_t>, PrimitiveType::Int64, "System.Int64"},
    {&engine::kTypeInfo<float>, PrimitiveType::Single, "System.Single"},
    {&engine::kTypeInfo<double>, PrimitiveType::Double, "System.Double"},
};

std::string Qualified(const std::string& name, const std::string& library) {
    return fmt::format("{}, {}", name, library);
}

std::string ListName(const std::string& elementQualifiedName) {
    return fmt::format("{}[[{}]]", kListClass, elementQualifiedName);
}

const PrimitiveName* FindPrimitive(const TypeInfo* type) {
    for (const PrimitiveName& primitive : kPrimitives) {
        if (primitive.type == type) return &primitive;
    }
    return nullptr;
}

StreamType DescribeElement(const TypeInfo* type) {
    if (const PrimitiveName* primitive = FindPrimitive(type)) {
        return {TypeRef{.binary = BinaryType::PrimitiveArray, .primitive = primitive->primitive},
                TypeRef{.binary = BinaryType::Primitive, .primitive = primitive->primitive},
                Qualified(primitive->name, Nrbf::kSystemLibrary)};
    }
    if (type->kind == Kind::Text) {
        return {TypeRef{.binary = BinaryType::StringArray}, TypeRef{.binary = BinaryType::String},
                Qualified("System.String", Nrbf::kSystemLibrary)};
    }
    auto registered = Registry().find(type);
    if (type->kind == Kind::Record && registered != Registry().end()) {
        const ClassName& name = registered->second;
        return {TypeRef{.binary = BinaryType::Class, .className = name.className + "[]", .library = name.library},
                TypeRef{.binary = BinaryType::Class, .className = name.className, .library = name.library},
                Qualified(name.className, name.library)};
    }
    throw std::invalid_argument("a list holds elements of a kind that stored objects cannot hold");
}

const ClassName& RegisteredName(const TypeInfo* type) {
    auto registered = Registry().find(type);
    if (registered == Registry().end()) throw std::invalid_argument("the class is not registered for storing");
    return registered->second;
}

const TypeInfo* ElementType(ValueRef list) {
    const TypeInfo* element = nullptr;
    list.type->forEach(list.data, [&](const std::string&, ValueRef value) { element = value.type; });
    if (element == nullptr) {
        element = list.type->add(list.data, {}).type;
        list.type->clear(list.data);
    }
    return element;
}

Nrbf::Value Scalar(ValueRef value);
Nrbf::Value RecordGraph(ValueRef record, int depth);
Nrbf::Value ListGraph(ValueRef list, int depth);

std::pair<TypeRef, Nrbf::Value> MemberGraph(ValueRef value, int depth) {
    if (depth > kMaxDepth) throw std::invalid_argument("the object nests too deep");
    if (const PrimitiveName* primitive = FindPrimitive(value.type)) {
        return {TypeRef{.binary = BinaryType::Primitive, .primitive = primitive->primitive}, Scalar(value)};
    }
    switch (value.type->kind) {
        case Kind::Text:
            return {TypeRef{.binary = BinaryType::String}, value.As<std::string>()};
        case Kind::Record: {
            const ClassName& name = RegisteredName(value.type);
            return {TypeRef{.binary = BinaryType::Class, .className = name.className, .library = name.library},
                    RecordGraph(value, depth)};
        }
        case Kind::List: {
            const std::string name = ListName(DescribeElement(ElementType(value)).qualifiedName);
            return {TypeRef{.binary = BinaryType::SystemClass, .className = name}, ListGraph(value, depth)};
        }
        default:
            throw std::invalid_argument("a field has a kind that stored objects cannot hold");
    }
}

Nrbf::Value Scalar(ValueRef value) {
    switch (FindPrimitive(value.type)->primitive) {
        case PrimitiveType::Boolean:
            return value.As<bool>();
        case PrimitiveType::Byte:
            return value.As<std::uint8_t>();
        case PrimitiveType::Int16:
            return value.As<std::int16_t>();
        case PrimitiveType::Int32:
            return value.As<std::int32_t>();
        case PrimitiveType::Int64:
            return value.As<std::int64_t>();
        case PrimitiveType::Single:
            return value.As<float>();
        case PrimitiveType::Double:
            return value.As<double>();
    }
    throw std::invalid_argument("unknown primitive");
}

Nrbf::Value RecordGraph(ValueRef record, int depth) {
    const ClassName& name = RegisteredName(record.type);
    auto object = std::make_shared<Nrbf::Object>(Nrbf::Object{name.className, name.library, {}});
    for (const engine::FieldList::Field& field : engine::FieldsOf(record)) {
        auto [type, value] = MemberGraph(field.value, depth + 1);
        object->members.push_back({std::string(field.name), std::move(type), std::move(value)});
    }
    return object;
}

// A list is stored as the platform's growable list: its items (exactly as many as it holds), count and version.
Nrbf::Value ListGraph(ValueRef list, int depth) {
    const StreamType element = DescribeElement(ElementType(list));
    auto items = std::make_shared<Nrbf::Array>(Nrbf::Array{element.element, {}});
    list.type->forEach(list.data, [&](const std::string&, ValueRef value) {
        items->elements.push_back(MemberGraph(value, depth + 1).second);
    });
    auto object = std::make_shared<Nrbf::Object>(Nrbf::Object{ListName(element.qualifiedName), {}, {}});
    object->members.push_back({kListItems, element.member, items});
    object->members.push_back({kListSize, TypeRef{.binary = BinaryType::Primitive, .primitive = PrimitiveType::Int32},
                               static_cast<std::int32_t>(items->elements.size())});
    object->members.push_back(
        {kListVersion, TypeRef{.binary = BinaryType::Primitive, .primitive = PrimitiveType::Int32}, std::int32_t{0}});
    return object;
}

[[noreturn]] void Mismatch(const std::string& why) {
    throw std::runtime_error("the stored object does not fit: " + why);
}

const Nrbf::Object& ObjectNamed(const Nrbf::Value& graph, const std::string& className) {
    const auto* object = std::get_if<Nrbf::ObjectPtr>(&graph);
    if (object == nullptr || !*object) Mismatch("an object of class " + className + " is missing");
    if ((*object)->className != className) Mismatch("found " + (*object)->className + " for " + className);
    return **object;
}

const Nrbf::Value& MemberValue(const Nrbf::Object& object, std::string_view name) {
    for (const Nrbf::Member& member : object.members) {
        if (member.name == name) return member.value;
    }
    Mismatch(object.className + " lacks the member " + std::string(name));
}

template <class T>
void Take(const Nrbf::Value& graph, ValueRef target) {
    const auto* value = std::get_if<T>(&graph);
    if (value == nullptr) Mismatch("a member has another type");
    target.As<T>() = *value;
}

void Fill(const Nrbf::Value& graph, ValueRef target, int depth);

void FillScalar(const Nrbf::Value& graph, ValueRef target) {
    switch (FindPrimitive(target.type)->primitive) {
        case PrimitiveType::Boolean:
            return Take<bool>(graph, target);
        case PrimitiveType::Byte:
            return Take<std::uint8_t>(graph, target);
        case PrimitiveType::Int16:
            return Take<std::int16_t>(graph, target);
        case PrimitiveType::Int32:
            return Take<std::int32_t>(graph, target);
        case PrimitiveType::Int64:
            return Take<std::int64_t>(graph, target);
        case PrimitiveType::Single:
            return Take<float>(graph, target);
        case PrimitiveType::Double:
            return Take<double>(graph, target);
    }
}

void FillList(const Nrbf::Value& graph, ValueRef target, int depth) {
    const std::string name = ListName(DescribeElement(ElementType(target)).qualifiedName);
    const Nrbf::Object& list = ObjectNamed(graph, name);
    const auto* items = std::get_if<Nrbf::ArrayPtr>(&MemberValue(list, kListItems));
    const auto* size = std::get_if<std::int32_t>(&MemberValue(list, kListSize));
    if (items == nullptr || !*items || size == nullptr) Mismatch("a list lacks its items");
    if (*size < 0 || static_cast<std::size_t>(*size) > (*items)->elements.size()) Mismatch("a list's count is wrong");
    target.type->clear(target.data);
    for (std::int32_t i = 0; i < *size; ++i) Fill((*items)->elements[i], target.type->add(target.data, {}), depth + 1);
}

void Fill(const Nrbf::Value& graph, ValueRef target, int depth) {
    if (depth > kMaxDepth) Mismatch("it nests too deep");
    if (FindPrimitive(target.type)) return FillScalar(graph, target);
    switch (target.type->kind) {
        case Kind::Text:
            // A null text keeps the field as it was: absent text is not empty text.
            if (std::holds_alternative<Nrbf::Null>(graph)) return;
            return Take<std::string>(graph, target);
        case Kind::Record: {
            const ClassName& name = RegisteredName(target.type);
            const Nrbf::Object& object = ObjectNamed(graph, name.className);
            if (object.library != name.library) Mismatch(name.className + " comes from another library");
            for (const engine::FieldList::Field& field : engine::FieldsOf(target)) {
                Fill(MemberValue(object, field.name), field.value, depth + 1);
            }
            return;
        }
        case Kind::List:
            return FillList(graph, target, depth);
        default:
            Mismatch("a field has a kind that stored objects cannot hold");
    }
}

}  // namespace

void StoredClasses::Add(const TypeInfo* type, const std::string& className, const std::string& library) {
    Registry()[type] = {className, library};
}

bool StoredClasses::IsRegistered(const TypeInfo* type) {
    return Registry().contains(type);
}

bool StoredClasses::Accepts(const std::string& className, const std::string& library) {
    std::vector<std::string> elements = {Qualified("System.String", Nrbf::kSystemLibrary)};
    for (const PrimitiveName& primitive : kPrimitives) {
        if (library == Nrbf::kSystemLibrary && className == primitive.name) return true;
        elements.push_back(Qualified(primitive.name, Nrbf::kSystemLibrary));
    }
    for (const auto& [type, name] : Registry()) {
        if (name.className == className && name.library == library) return true;
        elements.push_back(Qualified(name.className, name.library));
    }
    if (library != Nrbf::kSystemLibrary) return false;
    for (const std::string& element : elements) {
        if (className == ListName(element)) return true;
    }
    return false;
}

Nrbf::Value StoredClasses::ToGraph(ValueRef value) {
    if (const PrimitiveName* primitive = FindPrimitive(value.type)) {
        // A number or boolean on its own is stored boxed, as the platform's class of that primitive.
        auto boxed = std::make_shared<Nrbf::Object>(Nrbf::Object{primitive->name, {}, {}});
        boxed->members.push_back(
            {kBoxedValue, TypeRef{.binary = BinaryType::Primitive, .primitive = primitive->primitive}, Scalar(value)});
        return boxed;
    }
    if (value.type->kind != Kind::Record && value.type->kind != Kind::List) {
        throw std::invalid_argument("only records, lists, numbers and booleans are stored as objects");
    }
    return MemberGraph(value, 0).second;
}

void StoredClasses::FromGraph(const Nrbf::Value& graph, ValueRef target) {
    if (const PrimitiveName* primitive = FindPrimitive(target.type)) {
        return Fill(MemberValue(ObjectNamed(graph, primitive->name), kBoxedValue), target, 0);
    }
    Fill(graph, target, 0);
}

}  // namespace Kvt
