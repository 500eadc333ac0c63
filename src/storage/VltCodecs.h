/*
 * Gathers the codecs of the typed store in one object, so that they are created and destroyed
 * together and all work on the same VltHelper.
 */
#pragma once

#include "storage/VltFixedKinds.h"
#include "storage/VltObjectHelper.h"
#include "storage/VltStringHelper.h"
#include "storage/VltTexture2DHelper.h"

namespace Kvt::VltHelpers {

/// One codec per value kind, made in this order with the record layer they write through.
struct VltCodecs {
    // Hands the same helper to each codec. A new kind needs both a member below and an entry here.
    explicit VltCodecs(VltHelper& helper)
        : _boolHelper(helper),
          _intHelper(helper),
          _longHelper(helper),
          _floatHelper(helper),
          _doubleHelper(helper),
          _vector2Helper(helper),
          _vector3Helper(helper),
          _vector4Helper(helper),
          _quaternionHelper(helper),
          _rectHelper(helper),
          _colorHelper(helper),
          _dateTimeHelper(helper),
          _stringHelper(helper),
          _texture2DHelper(helper),
          _objectHelper(helper) {}

    // Members are constructed in the order they are declared, whatever the initialiser list says,
    // so keep both in the same order.
    VltBoolHelper _boolHelper;
    VltIntHelper _intHelper;
    VltLongHelper _longHelper;
    VltFloatHelper _floatHelper;
    VltDoubleHelper _doubleHelper;
    VltVector2Helper _vector2Helper;
    VltVector3Helper _vector3Helper;
    VltVector4Helper _vector4Helper;
    VltQuaternionHelper _quaternionHelper;
    VltRectHelper _rectHelper;
    VltColorHelper _colorHelper;
    VltDateTimeHelper _dateTimeHelper;
    VltStringHelper _stringHelper;
    VltTexture2DHelper _texture2DHelper;
    VltObjectHelper _objectHelper;
};

}  // namespace Kvt::VltHelpers
