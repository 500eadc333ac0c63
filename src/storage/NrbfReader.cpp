/*
 * Turns the bytes of an object stream into a graph of values, and throws std::runtime_error when
 * the stream breaks the format or a limit. ReadStream runs one StreamReader, which reads the
 * header and then record after record up to the end mark. Objects, arrays and texts are entered by
 * id in one table, while references between them are only noted. When the last record is read, the
 * references are filled in from that table, the root is looked up, and the graph below it is
 * checked for circles and depth.
 */
#include "storage/NrbfReader.h"

#include <bit>
#include <map>
#include <stdexcept>

#include "storage/NrbfRecords.h"

namespace Kvt::Nrbf {
namespace {

// Five bytes of seven bits each give 35 bits, enough for a 32-bit length.
constexpr int kMaxLengthBytes = 5;
constexpr std::uint8_t kSevenBits = 0x7f;
constexpr std::uint8_t kMoreBytes = 0x80;

// Never returns, so callers may end a function with it and need no value after it.
[[noreturn]] void Fail(const std::string& why) {
    throw std::runtime_error("the object stream " + why);
}

/// The names and types of a class as its first record gave them; later objects of the class refer to it by id.
struct ClassLayout {
    std::string className;
    std::string library;
    // `names` and `types` run side by side: the member names[i] has the type types[i].
    std::vector<std::string> names;
    std::vector<TypeRef> types;
};

/// A reference that is resolved once every record is read, since a record may refer to one that follows it.
struct Fixup {
    Value* slot;
    std::int32_t id;
};

// Reads one stream once: `position_` only moves forward, apart from the one-byte look ahead in
// ReadElements. The bytes and the filter are borrowed and must outlive the reader.
class StreamReader {
public:
    StreamReader(std::span<const std::uint8_t> bytes, const ClassFilter& accept, const ReadLimits& limits)
        : bytes_(bytes), accept_(accept), limits_(limits) {}

    Value Read() {
        ReadHeader();
        while (true) {
            const auto type = static_cast<RecordType>(Byte());
            if (type == RecordType::MessageEnd) break;
            ReadTopRecord(type);
        }
        // The end mark must be the last byte; anything behind it means the stream is not what it
        // claims to be.
        if (position_ != bytes_.size()) Fail("has bytes after its end");
        return Resolve();
    }

private:
    std::uint8_t Byte() {
        if (position_ >= bytes_.size()) Fail("ends early");
        return bytes_[position_++];
    }
    template <class Unsigned>
    Unsigned Little() {
        // `position_` never passes the size, so this difference cannot wrap below zero.
        if (bytes_.size() - position_ < sizeof(Unsigned)) Fail("ends early");
        Unsigned bits = 0;
        // The lowest byte comes first: 2A 01 00 00 gives 42 + 1 * 256 = 298.
        for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
            bits |= static_cast<Unsigned>(bytes_[position_++]) << (8 * i);
        return bits;
    }
    std::int32_t Int32() { return static_cast<std::int32_t>(Little<std::uint32_t>()); }
    std::size_t Count(std::size_t limit, const char* what) {
        const std::int32_t count = Int32();
        // The sign is tested before the cast, since -1 would turn into a huge unsigned number.
        // Callers size containers by the result, so the limit has to hold here.
        if (count < 0 || static_cast<std::size_t>(count) > limit) Fail(std::string("has too many ") + what);
        return static_cast<std::size_t>(count);
    }

    // Reads a text with its byte length in front. The length comes in groups of seven bits, lowest
    // first, and the top bit of a byte says that another follows: AC 02 gives 44 + (2 << 7) = 300.
    std::string Text() {
        std::size_t length = 0;
        for (int i = 0;; ++i) {
            if (i == kMaxLengthBytes) Fail("has a text length that does not end");
            const std::uint8_t byte = Byte();
            length |= static_cast<std::size_t>(byte & kSevenBits) << (7 * i);
            if (!(byte & kMoreBytes)) break;
        }
        // Both tests come before the copy, so a false length can neither allocate more than the
        // limit nor read past the end.
        if (length > limits_.maxStringBytes || length > bytes_.size() - position_) Fail("has a text too long");
        std::string text(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
                         bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + length));
        position_ += length;
        return text;
    }

    // Counts top records, inline records and runs of nulls against one limit for the whole stream.
    void CountRecord() {
        if (++records_ > limits_.maxRecords) Fail("has too many records");
    }

    void ReadHeader() {
        if (static_cast<RecordType>(Byte()) != RecordType::SerializedStreamHeader) Fail("has no header");
        rootId_ = Int32();
        // The second number of the header is not used, but its four bytes must be passed over to
        // reach the version.
        Int32();
        if (Int32() != kMajorVersion || Int32() != kMinorVersion) Fail("has an unknown version");
    }

    // An id may be defined once: emplace leaves an existing entry alone and reports it, so a
    // second definition cannot replace an object.
    void Define(std::int32_t id, Value value) {
        if (!objects_.emplace(id, std::move(value)).second) Fail("defines id " + std::to_string(id) + " twice");
    }

    void ReadTopRecord(RecordType type) {
        CountRecord();
        switch (type) {
            case RecordType::BinaryLibrary: {
                // The id is read in a statement of its own, because C++ does not fix the order in
                // which the arguments of one call are evaluated.
                const std::int32_t id = Int32();
                if (!libraries_.emplace(id, Text()).second) Fail("defines a library twice");
                return;
            }
            case RecordType::BinaryObjectString: {
                const std::int32_t id = Int32();
                return Define(id, Text());
            }
            case RecordType::ClassWithId:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes:
                // The result can be dropped, as ReadObject keeps the object alive and enters it
                // under its id.
                ReadObject(type, 0);
                return;
            case RecordType::ArraySinglePrimitive:
                return ReadPrimitiveArray();
            case RecordType::ArraySingleObject:
                return ReadElementArray(TypeRef{.binary = BinaryType::Object});
            case RecordType::ArraySingleString:
                return ReadElementArray(TypeRef{.binary = BinaryType::String});
            case RecordType::BinaryArray:
                return ReadBinaryArray();
            // Nulls, references and typed primitives stand only inside an object or array, where
            // ReadInline takes them.
            default:
                Fail("has a record of kind " + std::to_string(static_cast<int>(type)) + " where none belongs");
        }
    }

    // Reads what follows the kind in the stream: nothing for some kinds, a primitive type, a class
    // name, or a class name and library id. Each case must take exactly its own bytes, or every
    // later read is shifted.
    TypeRef ReadTypeInfo(BinaryType binary) {
        TypeRef type{.binary = binary};
        switch (binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = ReadPrimitiveType();
                break;
            case BinaryType::SystemClass:
                type.className = Text();
                break;
            case BinaryType::Class:
                type.className = Text();
                type.library = LibraryName(Int32());
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
            default:
                Fail("has an unknown member type");
        }
        return type;
    }

    PrimitiveType ReadPrimitiveType() {
        // The cast takes any byte, so the switch lets only the listed kinds through.
        const auto type = static_cast<PrimitiveType>(Byte());
        switch (type) {
            case PrimitiveType::Boolean:
            case PrimitiveType::Byte:
            case PrimitiveType::Double:
            case PrimitiveType::Int16:
            case PrimitiveType::Int32:
            case PrimitiveType::Int64:
            case PrimitiveType::Single:
                return type;
        }
        Fail("has a primitive type that stored objects do not use");
    }

    // A library record must come before the first class that names it; unlike object references,
    // library ids are not resolved later.
    const std::string& LibraryName(std::int32_t id) {
        auto known = libraries_.find(id);
        if (known == libraries_.end()) Fail("names a library it has not defined");
        return known->second;
    }

    Value ReadPrimitive(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean: {
                const std::uint8_t byte = Byte();
                if (byte > 1) Fail("has a boolean that is neither 0 nor 1");
                return byte == 1;
            }
            case PrimitiveType::Byte:
                return Byte();
            case PrimitiveType::Int16:
                // The bits are read unsigned and then reinterpreted: FF FF becomes -1.
                return static_cast<std::int16_t>(Little<std::uint16_t>());
            case PrimitiveType::Int32:
                return Int32();
            case PrimitiveType::Int64:
                return static_cast<std::int64_t>(Little<std::uint64_t>());
            case PrimitiveType::Single:
                return std::bit_cast<float>(Little<std::uint32_t>());
            case PrimitiveType::Double:
                return std::bit_cast<double>(Little<std::uint64_t>());
        }
        Fail("has an unknown primitive type");
    }

    // Gives the layout for the next object and sets `id` to that object's own id. A ClassWithId
    // record holds two ids, its own and that of an earlier object whose layout it shares; the
    // other kinds spell the layout out.
    ClassLayout ReadLayout(RecordType type, std::int32_t& id) {
        if (type == RecordType::ClassWithId) {
            id = Int32();
            auto known = layouts_.find(Int32());
            if (known == layouts_.end()) Fail("refers to a class it has not described");
            // No new filter call is needed, since a layout is stored only after the filter
            // accepted it.
            return known->second;
        }
        ClassLayout layout;
        id = Int32();
        layout.className = Text();
        const std::size_t count = Count(limits_.maxMembers, "members");
        for (std::size_t i = 0; i < count; ++i) layout.names.push_back(Text());
        std::vector<BinaryType> binaries;
        // The stream lists the kinds of all members first and their further type details after
        // that, so two passes are needed.
        for (std::size_t i = 0; i < count; ++i) binaries.push_back(static_cast<BinaryType>(Byte()));
        for (BinaryType binary : binaries) layout.types.push_back(ReadTypeInfo(binary));
        // Only this record kind carries a library id, behind the member types. A system class
        // keeps an empty library, and the filter gets the system library's name for it.
        if (type == RecordType::ClassWithMembersAndTypes) layout.library = LibraryName(Int32());
        // The filter is asked before any member value of the object is read.
        if (!accept_(layout.className, layout.library.empty() ? kSystemLibrary : layout.library)) {
            Fail("names the class \"" + layout.className + "\", which is not stored here");
        }
        // Stored under the object's id, by which ClassWithId records find it. Assignment lets a
        // repeated id below 1 take the newest layout.
        layouts_[id] = layout;
        return layout;
    }

    // Objects of value types sit inside their owner, so an inline object can hold another: `depth` bounds that.
    ObjectPtr ReadObject(RecordType type, int depth) {
        // Tested before anything is read, which also bounds the recursion through ReadInline.
        if (depth > limits_.maxDepth) Fail("nests too deep");
        std::int32_t id = 0;
        ClassLayout layout = ReadLayout(type, id);
        auto object = std::make_shared<Object>(Object{layout.className, layout.library, {}});
        // Fixups point into the members, so every object lives until the stream is resolved, even one that a
        // damaged stream leaves unreferenced.
        keepAlive_.push_back(object);
        // The platform's writer gives objects of value types, which sit inside their owner and are never referred
        // to, ids below 1 that may repeat; only the others are defined.
        if (id > 0) Define(id, object);
        object->members.resize(layout.names.size());
        for (std::size_t i = 0; i < layout.names.size(); ++i) {
            Member& member = object->members[i];
            member.name = layout.names[i];
            member.type = layout.types[i];
            // A primitive member is stored as bare bytes, without a record kind in front; other
            // members begin with one.
            if (member.type.binary == BinaryType::Primitive) {
                member.value = ReadPrimitive(member.type.primitive);
            } else {
                ReadInline(depth, member.value);
            }
        }
        return object;
    }

    // One member or element that is not a primitive, read into `slot`, whose place in memory stays put: the
    // containers are sized before they are filled. A reference is noted and filled once every record is read.
    void ReadInline(int depth, Value& slot) {
        CountRecord();
        const auto type = static_cast<RecordType>(Byte());
        switch (type) {
            case RecordType::ObjectNull:
                slot = Null{};
                return;
            case RecordType::MemberPrimitiveTyped:
                // The value brings its own primitive type, because the declared member type does
                // not give one.
                slot = ReadPrimitive(ReadPrimitiveType());
                return;
            case RecordType::BinaryObjectString: {
                const std::int32_t id = Int32();
                std::string text = Text();
                // An inline text has an id too, so that later references can name it; the table
                // gets a copy before the text moves into the slot.
                Define(id, text);
                slot = std::move(text);
                return;
            }
            case RecordType::MemberReference:
                // The slot stays Null until ResolveAll fills it.
                pending_.push_back({&slot, Int32()});
                return;
            case RecordType::ClassWithId:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes:
                slot = ReadObject(type, depth + 1);
                return;
            default:
                Fail("has a record of kind " + std::to_string(static_cast<int>(type)) + " as a member");
        }
    }

    ArrayPtr NewArray(TypeRef element, std::size_t length) {
        // The limit holds for all arrays together: with a limit of 100, two arrays of 60 each pass
        // Count, but the second fails here at 120. The test comes before the elements are
        // allocated.
        elements_ += length;
        if (elements_ > limits_.maxElements) Fail("has too many array elements");
        auto array = std::make_shared<Array>(Array{std::move(element), {}});
        keepAlive_.push_back(array);
        array->elements.resize(length);
        return array;
    }

    void ReadPrimitiveArray() {
        const std::int32_t id = Int32();
        const std::size_t length = Count(limits_.maxElements, "array elements");
        const PrimitiveType type = ReadPrimitiveType();
        ArrayPtr array = NewArray(TypeRef{.binary = BinaryType::Primitive, .primitive = type}, length);
        // Elements of a primitive array follow each other as bare values, so they are not counted
        // as records.
        for (Value& element : array->elements) element = ReadPrimitive(type);
        Define(id, array);
    }

    void ReadElementArray(TypeRef element) {
        const std::int32_t id = Int32();
        const std::size_t length = Count(limits_.maxElements, "array elements");
        ArrayPtr array = NewArray(std::move(element), length);
        Define(id, array);
        ReadElements(*array);
    }

    void ReadBinaryArray() {
        const std::int32_t id = Int32();
        // Only plain arrays of one dimension pass; the second number is the count of dimensions.
        if (Byte() != kSingleArray || Int32() != 1) Fail("has an array of a shape stored objects do not use");
        const std::size_t length = Count(limits_.maxElements, "array elements");
        TypeRef element = ReadTypeInfo(static_cast<BinaryType>(Byte()));
        // Primitive elements have no record kind in front and so cannot go through ReadElements.
        if (element.binary == BinaryType::Primitive) {
            ArrayPtr array = NewArray(element, length);
            for (Value& value : array->elements) value = ReadPrimitive(element.primitive);
            return Define(id, array);
        }
        ArrayPtr array = NewArray(std::move(element), length);
        Define(id, array);
        ReadElements(*array);
    }

    // Fills the elements in order. One record can stand for a run of nulls, whose slots are Null
    // already and are just skipped: a run of 3 at index 1 goes on at index 4.
    void ReadElements(Array& array) {
        for (std::size_t i = 0; i < array.elements.size();) {
            // The kind is only looked at here; for anything but a run, the position goes back so
            // that ReadInline reads the same byte again.
            const std::size_t start = position_;
            const auto type = static_cast<RecordType>(Byte());
            std::size_t nulls = 0;
            if (type == RecordType::ObjectNullMultiple256) nulls = Byte();
            if (type == RecordType::ObjectNullMultiple) nulls = Count(array.elements.size(), "nulls");
            // A run of zero nulls falls through to ReadInline, which refuses its record kind, so
            // each pass of the loop moves forward or fails.
            if (nulls > 0) {
                CountRecord();
                if (nulls > array.elements.size() - i) Fail("has more nulls than its array holds");
                i += nulls;
                continue;
            }
            position_ = start;
            // Depth starts at 0 again, since arrays are read only as top records and never inside
            // another object.
            ReadInline(0, array.elements[i]);
            ++i;
        }
    }

    // Filling in references is the only step that can close a circle, so a failure from here on
    // has to take the links apart before it is passed on.
    Value Resolve() {
        try {
            return ResolveAll();
        } catch (...) {
            BreakCycles();
            throw;
        }
    }

    Value ResolveAll() {
        // Objects and arrays are shared by all references to their id, while a text is copied into
        // each slot.
        for (const Fixup& fixup : pending_) {
            auto target = objects_.find(fixup.id);
            if (target == objects_.end()) Fail("refers to id " + std::to_string(fixup.id) + ", which it never defines");
            *fixup.slot = target->second;
        }
        auto root = objects_.find(rootId_);
        // A text may have the root's id, but only an object or array is accepted as the root.
        if (root == objects_.end() ||
            !(std::holds_alternative<ObjectPtr>(root->second) || std::holds_alternative<ArrayPtr>(root->second))) {
            Fail("has no root object");
        }
        std::map<const void*, bool> open;
        if (!Acyclic(root->second, open, 0)) {
            Fail("refers in a circle or nests too deep");
        }
        return root->second;
    }

    // Depth first; `open` holds true for the nodes on the current path.
    bool Acyclic(const Value& value, std::map<const void*, bool>& open, int depth) {
        const void* node = nullptr;
        if (auto* object = std::get_if<ObjectPtr>(&value)) node = object->get();
        if (auto* array = std::get_if<ArrayPtr>(&value)) node = array->get();
        // Texts, primitives and nulls hold nothing further.
        if (node == nullptr) return true;
        if (depth > limits_.maxDepth) return false;
        // A node seen before is fine when its visit has ended, so two members may share one
        // object. If it is still on the path, as the first object is in A to B to A, there is a
        // circle.
        if (auto seen = open.find(node); seen != open.end()) return !seen->second;
        open[node] = true;
        bool acyclic = true;
        if (auto* object = std::get_if<ObjectPtr>(&value)) {
            for (const Member& member : (*object)->members) acyclic = acyclic && Acyclic(member.value, open, depth + 1);
        } else {
            for (const Value& element : std::get<ArrayPtr>(value)->elements) {
                acyclic = acyclic && Acyclic(element, open, depth + 1);
            }
        }
        // False marks the node as finished, no longer on the path, and keeps it from being walked
        // again.
        open[node] = false;
        return acyclic;
    }

    // Shared owners in a circle would never be freed.
    void BreakCycles() {
        // `keepAlive_` still owns every object and array here, so clearing one cannot free another
        // in the middle of the loop.
        for (auto& [id, value] : objects_) {
            if (auto* object = std::get_if<ObjectPtr>(&value)) (*object)->members.clear();
            if (auto* array = std::get_if<ArrayPtr>(&value)) (*array)->elements.clear();
        }
    }

    std::span<const std::uint8_t> bytes_;
    const ClassFilter& accept_;
    ReadLimits limits_;
    std::size_t position_ = 0;
    std::size_t records_ = 0;
    std::size_t elements_ = 0;
    std::int32_t rootId_ = 0;
    std::map<std::int32_t, std::string> libraries_;
    std::map<std::int32_t, ClassLayout> layouts_;
    // Objects, arrays and texts by their id, the table that references and the root are looked up
    // in.
    std::map<std::int32_t, Value> objects_;
    std::vector<Fixup> pending_;
    // shared_ptr<void> holds objects and arrays in one list and still frees each as its own type.
    std::vector<std::shared_ptr<void>> keepAlive_;
};

}  // namespace

// Each call has its own reader. The result shares ownership of its graph and so outlives the
// reader and the input bytes.
Value ReadStream(std::span<const std::uint8_t> bytes, const ClassFilter& accept, const ReadLimits& limits) {
    return StreamReader(bytes, accept, limits).Read();
}

}  // namespace Kvt::Nrbf
