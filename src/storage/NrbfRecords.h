#pragma once

#include <cstdint>

namespace Kvt::Nrbf {

/// The record kinds of the stream that stored objects use.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNull = 10,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

/// The only array shape stored objects use: one dimension, counted from 0.
inline constexpr std::uint8_t kSingleArray = 0;
inline constexpr std::int32_t kRootId = 1;
inline constexpr std::int32_t kHeaderId = -1;
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;
/// A run of nulls up to this long is one short record.
inline constexpr std::size_t kShortNullRun = 255;

}  // namespace Kvt::Nrbf
