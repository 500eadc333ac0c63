/*
 * Turns a picture into one block of bytes and back: sixteen bytes of header, then the pixels. Set
 * checks the picture and hands the block to the store; Get goes through ReadEntry, which calls
 * Value to decode and answers the default when Value throws. A 2x3 picture takes 16 + 24 = 40
 * bytes.
 */
#include "storage/VltTexture2DHelper.h"

#include "storage/VltFixedKinds.h"

namespace Kvt::VltHelpers {
namespace {

constexpr std::size_t kHeaderBytes = 4 * VltTexture2DHelper::_valuesCount;
constexpr std::size_t kPixelBytes = 4;
constexpr int kMipLevels = 1;

int HeaderNumber(const std::uint8_t* in) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too;
    // converting it or a huge float to int would be undefined. 8192.5 gives 8192, -0.5 gives 0 and
    // 8193 gives -1.
    const float value = LittleEndian::TakeFloat(in);
    // The picture's own numbers are whole; a fraction is dropped, and anything beyond an int is refused later.
    if (!(value > -1.0f && value < static_cast<float>(VltTexture2DHelper::kMaxSide + 1))) return -1;
    return static_cast<int>(value);
}

}  // namespace

bool VltTexture2DHelper::Set(std::string_view key, const engine::Bitmap& value, bool isNeedCrypto) {
    // Negative sides are ruled out first, since the casts below would turn them into huge sizes.
    if (value.width < 0 || value.height < 0 ||
        value.rgba.size() !=
            static_cast<std::size_t>(value.width) * static_cast<std::size_t>(value.height) * kPixelBytes) {
        engine::LogError("The picture for key {} has {} bytes for {}x{} pixels", key, value.rgba.size(), value.width,
                         value.height);
        return false;
    }
    Bytes bytes;
    bytes.reserve(kHeaderBytes + value.rgba.size());
    for (int number : {value.width, value.height, kRgba32Format, kMipLevels}) {
        LittleEndian::PutFloat(static_cast<float>(number), bytes);
    }
    bytes.insert(bytes.end(), value.rgba.begin(), value.rgba.end());
    return _helper.Set(key, bytes, VltTexture2DType(), isNeedCrypto);
}

engine::Bitmap VltTexture2DHelper::Get(std::string_view key, engine::Bitmap defaultValue) {
    return ReadEntry<VltTexture2DType>(_helper, key, std::move(defaultValue),
                                       [this](ByteSpan bytes) { return Value(bytes); });
}

engine::Bitmap VltTexture2DHelper::Value(ByteSpan bytes) {
    // Checked before any read, so the header numbers lie inside the span and the subtraction
    // further down cannot wrap.
    if (bytes.size() < kHeaderBytes) throw std::runtime_error("a picture needs a header of 16 bytes");
    const int width = HeaderNumber(bytes.data());
    const int height = HeaderNumber(bytes.data() + 4);
    const int format = HeaderNumber(bytes.data() + 8);
    if (width < 0 || height < 0) throw std::runtime_error("the picture's size is out of range");
    if (format != kRgba32Format) throw std::runtime_error("the picture's pixel format is unknown");
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kPixelBytes;
    if (bytes.size() - kHeaderBytes != pixels) {
        throw std::runtime_error("the picture has " + std::to_string(bytes.size() - kHeaderBytes) +
                                 " bytes of pixels, not " + std::to_string(pixels));
    }
    return engine::Bitmap{width, height, Bytes(bytes.begin() + kHeaderBytes, bytes.end())};
}

}  // namespace Kvt::VltHelpers
