/*
 * Describes how each fixed-size value becomes bytes and how it is read back. A kind bundles the
 * value type, the type tags for a single value and for an array, the byte width and a Write/Read
 * pair; VltFixedTypeHelper takes such a kind and becomes a codec. Everything wider than a byte
 * passes through the LittleEndian functions, so the stored form does not depend on the machine.
 * Read functions get a bare pointer and check no length, so a caller must have kBytes available.
 * Widths and component orders are part of the stored format.
 */
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Colour.h"
#include "storage/VltBaseType.h"
#include "storage/VltTypeHelpers.h"
#include "storage/VltValues.h"

namespace Kvt::VltHelpers {

/// Little-endian numbers, the byte order of every stored value.
namespace LittleEndian {

// Appends the lowest byte first: 0x01020304 becomes 04 03 02 01. Shifting the value, rather than
// copying its memory, gives the same result on any host.
template <class Unsigned>
void Put(Unsigned bits, Bytes& out) {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

template <class Unsigned>
Unsigned Take(const std::uint8_t* in) {
    Unsigned bits = 0;
    // The cast comes before the shift so that the upper bytes of a 64-bit number are not shifted
    // out of a narrower int.
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) bits |= static_cast<Unsigned>(in[i]) << (8 * i);
    return bits;
}

inline void PutFloat(float value, Bytes& out) {
    Put(std::bit_cast<std::uint32_t>(value), out);
}
inline float TakeFloat(const std::uint8_t* in) {
    return std::bit_cast<float>(Take<std::uint32_t>(in));
}

}  // namespace LittleEndian

struct BoolKind {
    using Value = bool;
    using Single = VltBoolType;
    using Array = VltBoolArrayType;
    static constexpr std::size_t kBytes = 1;
    // Stays 0 for the kinds not built from FloatsKind, the single float included; FloatsKind sets
    // it to its component count.
    static constexpr std::uint8_t kFloats = 0;
    static void Write(bool value, Bytes& out) { out.push_back(value ? 1 : 0); }
    // Write produces only 0 or 1, but any other nonzero byte also reads as true.
    static bool Read(const std::uint8_t* in) { return in[0] != 0; }
};

// `Unsigned` must be as wide as `Number`, or std::bit_cast does not compile. The bits are moved
// unchanged, so negative integers, infinities and NaN come back as they were.
template <class Number, class Unsigned, class SingleKind, class ArrayKind>
struct NumberKind {
    using Value = Number;
    using Single = SingleKind;
    using Array = ArrayKind;
    static constexpr std::size_t kBytes = sizeof(Number);
    static constexpr std::uint8_t kFloats = 0;
    static void Write(Number value, Bytes& out) { LittleEndian::Put(std::bit_cast<Unsigned>(value), out); }
    static Number Read(const std::uint8_t* in) { return std::bit_cast<Number>(LittleEndian::Take<Unsigned>(in)); }
};

using IntKind = NumberKind<std::int32_t, std::uint32_t, VltIntType, VltIntArrayType>;
using LongKind = NumberKind<std::int64_t, std::uint64_t, VltLongType, VltLongArrayType>;
using FloatKind = NumberKind<float, std::uint32_t, VltFloatType, VltFloatArrayType>;
using DoubleKind = NumberKind<double, std::uint64_t, VltDoubleType, VltDoubleArrayType>;

/// A kind made of `Count` floats; `Floats` names them in their stored order.
template <class T, std::uint8_t Count, class SingleKind, class ArrayKind, class Floats>
struct FloatsKind {
    using Value = T;
    using Single = SingleKind;
    using Array = ArrayKind;
    // Four bytes for each component, so a Vector3Kind value takes 12 bytes and a QuaternionKind
    // value 16.
    static constexpr std::size_t kBytes = 4 * Count;
    static constexpr std::uint8_t kFloats = Count;
    static void Write(const T& value, Bytes& out) {
        for (std::uint8_t i = 0; i < Count; ++i) LittleEndian::PutFloat(Floats::Get(value, i), out);
    }
    // Collects all components before Make builds the value, which lets each `Floats` type map the
    // stored order to its own constructor.
    static T Read(const std::uint8_t* in) {
        float floats[Count];
        for (std::uint8_t i = 0; i < Count; ++i) floats[i] = LittleEndian::TakeFloat(in + 4 * i);
        return Floats::Make(floats);
    }
};

// Suits types with a static length() and an index operator whose index order is the stored order.
// `Count` in the matching FloatsKind must equal length(), because Make reads that many floats from
// an array of `Count`.
template <class Vector>
struct VectorFloats {
    static float Get(const Vector& value, int i) { return value[i]; }
    static Vector Make(const float* floats) {
        Vector value;
        for (int i = 0; i < Vector::length(); ++i) value[i] = floats[i];
        return value;
    }
};

// Stored x, y, z, w, whatever order the quaternion keeps in memory.
struct QuaternionFloats {
    static float Get(const glm::quat& value, int i) {
        const float floats[] = {value.x, value.y, value.z, value.w};
        return floats[i];
    }
    // The glm constructor takes w first, while w is stored last. Stored 0, 0, 0, 1 thus becomes
    // quat(1, 0, 0, 0), the identity rotation.
    static glm::quat Make(const float* floats) { return glm::quat(floats[3], floats[0], floats[1], floats[2]); }
};

struct RectFloats {
    static float Get(const VltRect& value, int i) {
        const float floats[] = {value.x, value.y, value.width, value.height};
        return floats[i];
    }
    static VltRect Make(const float* floats) { return {floats[0], floats[1], floats[2], floats[3]}; }
};

using Vector2Kind = FloatsKind<glm::vec2, 2, VltVector2Type, VltVector2ArrayType, VectorFloats<glm::vec2>>;
using Vector3Kind = FloatsKind<glm::vec3, 3, VltVector3Type, VltVector3ArrayType, VectorFloats<glm::vec3>>;
using Vector4Kind = FloatsKind<glm::vec4, 4, VltVector4Type, VltVector4ArrayType, VectorFloats<glm::vec4>>;
using QuaternionKind = FloatsKind<glm::quat, 4, VltQuaternionType, VltQuaternionArrayType, QuaternionFloats>;
using RectKind = FloatsKind<VltRect, 4, VltRectType, VltRectArrayType, RectFloats>;
using ColorKind = FloatsKind<engine::Colour, 4, VltColorType, VltColorArrayType, VectorFloats<engine::Colour>>;

/// Milliseconds since the start of 1970 in UTC, as one binary64 that keeps fractions; read to the nearest
/// millisecond.
struct DateTimeKind {
    using Value = VltDateTime;
    using Single = VltDateTimeType;
    using Array = VltDateTimeArrayType;
    static constexpr std::size_t kBytes = 8;
    static constexpr std::uint8_t kFloats = 0;
    // Beyond the years 1 to 9999 a stored number is no date a calendar can show.
    static constexpr double kMaxMilliseconds = 253402300800000.0;
    static constexpr double kMinMilliseconds = -62135596800000.0;

    static void Write(VltDateTime value, Bytes& out) {
        using Milliseconds = std::chrono::duration<double, std::milli>;
        DoubleKind::Write(std::chrono::duration_cast<Milliseconds>(value.time_since_epoch()).count(), out);
    }
    static VltDateTime Read(const std::uint8_t* in) {
        const double milliseconds = DoubleKind::Read(in);
        // Written as a negated "in range" test so that NaN, for which every comparison is false,
        // is rejected as well. It also keeps the later conversion to a 64-bit integer within
        // range.
        if (!(milliseconds >= kMinMilliseconds && milliseconds <= kMaxMilliseconds)) {
            throw std::runtime_error("the stored time is out of range");
        }
        // Under the default rounding mode, halves go to the even neighbour: 1.5 and 2.5 both read
        // as 2 milliseconds.
        return VltDateTime(std::chrono::milliseconds(static_cast<std::int64_t>(std::nearbyint(milliseconds))));
    }
};

// Makes a real class for each kind instead of an alias, because VltHelper.h forward-declares these
// names as classes and an alias could not match that. The constructors are inherited, and each use
// supplies the closing semicolon.
#define KVT_FIXED_CODEC(Name, Kind)                   \
    /** The codec of the kind Kind. */                \
    class Name : public VltFixedTypeHelper<Kind> {    \
    public:                                           \
        using VltFixedTypeHelper::VltFixedTypeHelper; \
    }

KVT_FIXED_CODEC(VltBoolHelper, BoolKind);
KVT_FIXED_CODEC(VltIntHelper, IntKind);
KVT_FIXED_CODEC(VltLongHelper, LongKind);
KVT_FIXED_CODEC(VltFloatHelper, FloatKind);
KVT_FIXED_CODEC(VltDoubleHelper, DoubleKind);
KVT_FIXED_CODEC(VltVector2Helper, Vector2Kind);
KVT_FIXED_CODEC(VltVector3Helper, Vector3Kind);
KVT_FIXED_CODEC(VltVector4Helper, Vector4Kind);
KVT_FIXED_CODEC(VltQuaternionHelper, QuaternionKind);
KVT_FIXED_CODEC(VltRectHelper, RectKind);
KVT_FIXED_CODEC(VltColorHelper, ColorKind);
KVT_FIXED_CODEC(VltDateTimeHelper, DateTimeKind);

#undef KVT_FIXED_CODEC

}  // namespace Kvt::VltHelpers
