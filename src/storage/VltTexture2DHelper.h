#pragma once

#include "engine/render/Bitmap.h"
#include "storage/VltTypeHelpers.h"

namespace Kvt::VltHelpers {

/// The codec of pictures: a header of width, height, pixel format and mip levels as floats, then the raw pixels.
class VltTexture2DHelper : public VltAbstractBaseTypeHelper<engine::Bitmap> {
public:
    /// The pixel-format number of four bytes a pixel, red, green, blue and alpha: the only format pictures have.
    static constexpr int kRgba32Format = 4;
    /// A picture's side beyond this is no picture the game made; refusing it bounds what a stored entry allocates.
    static constexpr int kMaxSide = 8192;
    static constexpr std::uint8_t _valuesCount = 4;

    using VltAbstractBaseTypeHelper::VltAbstractBaseTypeHelper;

    bool Set(std::string_view key, const engine::Bitmap& value, bool isNeedCrypto) override;
    engine::Bitmap Get(std::string_view key, engine::Bitmap defaultValue) override;
    engine::Bitmap Value(ByteSpan bytes) override;
};

}  // namespace Kvt::VltHelpers
