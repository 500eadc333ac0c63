#include "storage/NrbfWriter.h"

#include <bit>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>

#include "storage/NrbfRecords.h"

namespace Kvt::Nrbf {
namespace {

constexpr std::uint8_t kSevenBits = 0x7f;
constexpr std::uint8_t kMoreBytes = 0x80;

class StreamWriter {
public:
    std::vector<std::uint8_t> Write(const Value& root) {
        Header();
        WriteReferenced(Schedule(root), root);
        while (!queue_.empty()) {
            auto [id, value] = queue_.front();
            queue_.pop_front();
            WriteReferenced(id, value);
        }
        Byte(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return std::move(out_);
    }

private:
    void Byte(std::uint8_t value) { out_.push_back(value); }
    template <class Unsigned>
    void Little(Unsigned bits) {
        for (std::size_t i = 0; i < sizeof(Unsigned); ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void Int32(std::int32_t value) { Little(static_cast<std::uint32_t>(value)); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }

    void Text(const std::string& text) {
        std::size_t length = text.size();
        do {
            const auto low = static_cast<std::uint8_t>(length & kSevenBits);
            length >>= 7;
            Byte(length ? (low | kMoreBytes) : low);
        } while (length != 0);
        out_.insert(out_.end(), text.begin(), text.end());
    }

    void Header() {
        Record(RecordType::SerializedStreamHeader);
        Int32(kRootId);
        Int32(kHeaderId);
        Int32(kMajorVersion);
        Int32(kMinorVersion);
    }

    // Ids are dealt in the order things are met, objects and libraries alike.
    std::int32_t Schedule(const Value& value) {
        const void* identity = nullptr;
        if (auto* object = std::get_if<ObjectPtr>(&value)) identity = object->get();
        if (auto* array = std::get_if<ArrayPtr>(&value)) identity = array->get();
        if (identity == nullptr) throw std::invalid_argument("only objects and arrays are written by reference");
        if (auto known = ids_.find(identity); known != ids_.end()) return known->second;
        const std::int32_t id = nextId_++;
        ids_.emplace(identity, id);
        if (id != kRootId) queue_.emplace_back(id, value);
        return id;
    }

    std::int32_t Library(const std::string& name) {
        if (auto known = libraries_.find(name); known != libraries_.end()) return known->second;
        const std::int32_t id = nextId_++;
        libraries_.emplace(name, id);
        Record(RecordType::BinaryLibrary);
        Int32(id);
        Text(name);
        return id;
    }

    void WriteReferenced(std::int32_t id, const Value& value) {
        if (auto* object = std::get_if<ObjectPtr>(&value)) return WriteObject(id, **object);
        WriteArray(id, *std::get<ArrayPtr>(value));
    }

    void AnnounceLibraries(const TypeRef& type) {
        if (type.binary == BinaryType::Class) Library(type.library);
    }

    void WriteObject(std::int32_t id, const Object& object) {
        const std::string classKey = object.library + '\n' + object.className;
        if (auto known = classes_.find(classKey); known != classes_.end()) {
            Record(RecordType::ClassWithId);
            Int32(id);
            Int32(known->second);
        } else {
            WriteClassInfo(id, object);
            classes_.emplace(classKey, id);
        }
        for (const Member& member : object.members) {
            if (member.type.binary == BinaryType::Primitive) {
                Primitive(member.type.primitive, member.value);
            } else {
                Inline(member.value);
            }
        }
    }

    void WriteClassInfo(std::int32_t id, const Object& object) {
        const bool system = object.library.empty();
        const std::int32_t library = system ? 0 : Library(object.library);
        for (const Member& member : object.members) AnnounceLibraries(member.type);
        Record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        Int32(id);
        Text(object.className);
        Int32(static_cast<std::int32_t>(object.members.size()));
        for (const Member& member : object.members) Text(member.name);
        for (const Member& member : object.members) Byte(static_cast<std::uint8_t>(member.type.binary));
        for (const Member& member : object.members) TypeInfo(member.type);
        if (!system) Int32(library);
    }

    void TypeInfo(const TypeRef& type) {
        switch (type.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return Byte(static_cast<std::uint8_t>(type.primitive));
            case BinaryType::SystemClass:
                return Text(type.className);
            case BinaryType::Class:
                Text(type.className);
                return Int32(libraries_.at(type.library));
            default:
                return;
        }
    }

    static std::optional<PrimitiveType> PrimitiveOf(const Value& value) {
        if (std::holds_alternative<bool>(value)) return PrimitiveType::Boolean;
        if (std::holds_alternative<std::uint8_t>(value)) return PrimitiveType::Byte;
        if (std::holds_alternative<std::int16_t>(value)) return PrimitiveType::Int16;
        if (std::holds_alternative<std::int32_t>(value)) return PrimitiveType::Int32;
        if (std::holds_alternative<std::int64_t>(value)) return PrimitiveType::Int64;
        if (std::holds_alternative<float>(value)) return PrimitiveType::Single;
        if (std::holds_alternative<double>(value)) return PrimitiveType::Double;
        return std::nullopt;
    }

    template <class T>
    const T& As(const Value& value) {
        if (auto* typed = std::get_if<T>(&value)) return *typed;
        throw std::invalid_argument("a value does not fit its declared primitive type");
    }

    void Primitive(PrimitiveType type, const Value& value) {
        switch (type) {
            case PrimitiveType::Boolean:
                return Byte(As<bool>(value) ? 1 : 0);
            case PrimitiveType::Byte:
                return Byte(As<std::uint8_t>(value));
            case PrimitiveType::Int16:
                return Little(static_cast<std::uint16_t>(As<std::int16_t>(value)));
            case PrimitiveType::Int32:
                return Int32(As<std::int32_t>(value));
            case PrimitiveType::Int64:
                return Little(static_cast<std::uint64_t>(As<std::int64_t>(value)));
            case PrimitiveType::Single:
                return Little(std::bit_cast<std::uint32_t>(As<float>(value)));
            case PrimitiveType::Double:
                return Little(std::bit_cast<std::uint64_t>(As<double>(value)));
        }
        throw std::invalid_argument("unknown primitive type");
    }

    // A member or element that is not a primitive: a null, a text written in place, or a reference to an object
    // or array that follows later.
    void Inline(const Value& value) {
        if (std::holds_alternative<Null>(value)) return Record(RecordType::ObjectNull);
        // A primitive where the declared type is no primitive (a nullable one that holds a value) carries its type.
        if (const auto primitive = PrimitiveOf(value)) {
            Record(RecordType::MemberPrimitiveTyped);
            Byte(static_cast<std::uint8_t>(*primitive));
            return Primitive(*primitive, value);
        }
        if (auto* text = std::get_if<std::string>(&value)) {
            Record(RecordType::BinaryObjectString);
            Int32(nextId_++);
            return Text(*text);
        }
        // As the platform's writer does, an object of a value type takes the next id, negated, without using it up.
        if (auto* object = std::get_if<ObjectPtr>(&value); object && (*object)->valueType) {
            return WriteObject(-nextId_, **object);
        }
        const std::int32_t id = Schedule(value);
        Record(RecordType::MemberReference);
        Int32(id);
    }

    void WriteArray(std::int32_t id, const Array& array) {
        const auto length = static_cast<std::int32_t>(array.elements.size());
        switch (array.element.binary) {
            case BinaryType::Primitive:
                Record(RecordType::ArraySinglePrimitive);
                Int32(id);
                Int32(length);
                Byte(static_cast<std::uint8_t>(array.element.primitive));
                for (const Value& element : array.elements) Primitive(array.element.primitive, element);
                return;
            case BinaryType::String:
            case BinaryType::Object:
                Record(array.element.binary == BinaryType::String ? RecordType::ArraySingleString
                                                                  : RecordType::ArraySingleObject);
                Int32(id);
                Int32(length);
                break;
            default:
                AnnounceLibraries(array.element);
                Record(RecordType::BinaryArray);
                Int32(id);
                Byte(kSingleArray);
                Int32(1);
                Int32(length);
                Byte(static_cast<std::uint8_t>(array.element.binary));
                TypeInfo(array.element);
                break;
        }
        Elements(array.elements);
    }

    void Elements(const std::vector<Value>& elements) {
        for (std::size_t i = 0; i < elements.size();) {
            std::size_t nulls = 0;
            while (i + nulls < elements.size() && std::holds_alternative<Null>(elements[i + nulls])) ++nulls;
            if (nulls == 0) {
                Inline(elements[i++]);
                continue;
            }
            if (nulls == 1) {
                Record(RecordType::ObjectNull);
            } else if (nulls <= kShortNullRun) {
                Record(RecordType::ObjectNullMultiple256);
                Byte(static_cast<std::uint8_t>(nulls));
            } else {
                Record(RecordType::ObjectNullMultiple);
                Int32(static_cast<std::int32_t>(nulls));
            }
            i += nulls;
        }
    }

    std::vector<std::uint8_t> out_;
    std::int32_t nextId_ = kRootId;
    std::map<const void*, std::int32_t> ids_;
    std::map<std::string, std::int32_t> libraries_;
    std::map<std::string, std::int32_t> classes_;
    std::deque<std::pair<std::int32_t, Value>> queue_;
};

}  // namespace

std::vector<std::uint8_t> WriteStream(const Value& root) {
    return StreamWriter().Write(root);
}

}  // namespace Kvt::Nrbf
