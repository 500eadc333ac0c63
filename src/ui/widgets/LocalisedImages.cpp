/*
 * Swaps pictures that contain words for the current language's versions and lets a bar re-centre
 * around the result. On activation the swap waits for the end of the frame, works out a
 * language-neutral name the first time, waits until the pictures are loaded, then looks the name
 * up and sets the sprite. It ends by calling a callback, which the bar widget fills in because the
 * new width is known only then. A third widget reorders nodes when the language is Arabic.
 */
#include "ui/widgets/LocalisedImages.h"

#include <array>
#include <string_view>

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "framework/debug/ADebug.h"

ENGINE_COMPONENT(MutiLanguageTxtImg)
ENGINE_COMPONENT(CleaBarImgMid)
ENGINE_COMPONENT(ArlabicResorter)

namespace {

/// In the order they are looked for: the first one a name contains decides.
constexpr std::array<std::string_view, 6> kSuffixes{"_en", "_es", "_zh_tw", "_pt_BR", "_ja", "_ar"};

float PictureWidth(const engine::Image& image) {
    engine::UiSystem* ui = engine::UiSystem::Current();
    const engine::SpriteInfo* info = ui ? ui->Sprites().Find(image.sprite) : nullptr;
    return info ? info->pixelSize.x : 0;
}

}  // namespace

std::optional<std::string> MutiLanguageTxtImg::BaseName(const std::string& sprite) {
    for (std::string_view suffix : kSuffixes) {
        if (sprite.find(suffix) == std::string::npos) continue;
        // Characters are trimmed one by one, not as a whole suffix: "start_en" becomes "start",
        // while "title_en" becomes "titl" because its last "e" also occurs in "_en". The lookup
        // matches by containment, so a shortened base can still find its picture.
        std::string base = sprite;
        while (!base.empty() && suffix.find(base.back()) != std::string_view::npos) base.pop_back();
        return base;
    }
    return std::nullopt;
}

void MutiLanguageTxtImg::OnEnable() {
    flashDone = false;
    StartRoutine(Swap());
}

engine::Routine MutiLanguageTxtImg::Swap() {
    co_await engine::EndOfFrame();
    if (!thisImg) thisImg = engine::Handle<engine::Image>(GetNode().Find<engine::Image>());
    // Done once, because after the first swap the sprite is already a localised picture. A sprite
    // without a suffix leaves texNameDefault as it was set.
    if (!inited) {
        inited = true;
        if (thisImg && !thisImg->sprite.empty()) {
            if (auto base = BaseName(thisImg->sprite)) texNameDefault = *base;
        }
    }
    auto loaded = [] { return LocalisedPictures::loaded && LocalisedPictures::loaded(); };
    while (!loaded()) co_await engine::NextFrame();
    const std::string picture = LocalisedPictures::find ? LocalisedPictures::find(texNameDefault) : std::string();
    if (!picture.empty() && thisImg) {
        thisImg->sprite = picture;
        if (engine::UiSystem* ui = engine::UiSystem::Current()) thisImg->SetNativeSize(ui->Sprites());
    } else {
        Qv::RDCenter::CustDebug::Log("无图@obj:", GetNode().Name(), "@texInitedN:", texNameDefault);
    }
    // Reached without a matching picture too, so whoever waits on onDone is still called.
    flashDone = true;
    if (onDone) onDone();
}

void CleaBarImgMid::OnEnable() {
    if (isFirst) {
        isFirst = false;
        // Kept from the first activation, before any centring, so that repeated shifts start from
        // the same place and do not add up.
        localPos = Position();
    }
    if (_MutiLanguageTxtImg) {
        engine::Handle<CleaBarImgMid> self(this);
        _MutiLanguageTxtImg->onDone = [self] {
            if (self) self->Centre();
        };
    }
}

// Layout places an interface element from its anchored position, so that is its local position here.
glm::vec3 CleaBarImgMid::Position() const {
    if (const auto* rect = GetNode().Find<engine::UiRect>())
        return {rect->anchoredPosition, GetNode().LocalPosition().z};
    return GetNode().LocalPosition();
}

void CleaBarImgMid::Place(const glm::vec3& position) {
    if (auto* rect = GetNode().Find<engine::UiRect>()) rect->anchoredPosition = glm::vec2(position);
    GetNode().SetLocalPosition(position);
}

void CleaBarImgMid::Centre() {
    if (!_MutiLanguageTxtImg || !_MutiLanguageTxtImg->thisImg) return;
    const float width = PictureWidth(*_MutiLanguageTxtImg->thisImg);
    // With a maxLength of 300 and a picture 200 wide, the element moves 50 to the right. A picture
    // as wide as the bar or wider is not moved.
    if (maxLength > width) Place(localPos + glm::vec3((maxLength - width) / 2, 0, 0));
}

void ArlabicResorter::OnEnable() {
    if (!LocalisedPictures::arabic || !LocalisedPictures::arabic()) return;
    for (std::size_t i = 0; i < transfS.size(); ++i)
        if (transfS[i]) transfS[i]->SetSiblingIndex(static_cast<int>(i));
}
