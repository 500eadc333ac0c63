#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/fields/Fields.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class TextEntry;
}

/// Wins the running level at once when the button on its object is clicked.
class victory : public engine::Behaviour {
public:
    void Start() override;
};

/// Wins the running goose level one real second after the button on its object is clicked; adds the button when
/// the object has none.
class testShakePhone : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Routine WinLater();
};

/// Enters the main-line level scene from a button in a developer scene. Its own object hides at the first frame.
class JumpCastleUI : public engine::Behaviour {
public:
    static inline engine::Handle<JumpCastleUI> instance;

    engine::Handle<engine::TextEntry> input;
    engine::Handle<engine::TextEntry> gooseInput;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, input, gooseInput)

    /// The whole number last read from `input`; nothing reads it.
    int index = -1;
    int gooseIndex = -1;

    void Start() override;
    /// Reads `input` (an entry that is no number changes nothing) and enters the main-line level scene.
    void jump();
};

/// Counts of bought tools of a test shop item; nothing fills them.
struct ShoppedItemInfo {
    std::int32_t rockets = 0;
    std::int32_t fans = 0;
    std::int32_t springs = 0;
    std::int32_t magicBars = 0;
};

/// A test purchase: reports the price to the business server and, once the report is taken, sends a payment
/// through the older platform bridge.
class ShoppedItem : public engine::Behaviour {
public:
    ShoppedItemInfo _ShoppedItemInfo;
    float costMoneys = 0;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, costMoneys)

    void Start() override;
    void BuyClick();
};
