#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

/// The localised pictures as the text-picture widgets see them. The localisation manager fills these in when it
/// loads the current language's pictures; until then the widgets wait.
struct LocalisedPictures {
    /// True once the current language's pictures are loaded.
    static inline std::function<bool()> loaded;
    /// The first loaded picture whose name contains the text, or the empty text.
    static inline std::function<std::string(const std::string&)> find;
    /// True when the current language is Arabic.
    static inline std::function<bool()> arabic;
};

/// Swaps a picture with words in it for the current language's picture, each time it becomes active.
class MutiLanguageTxtImg : public engine::Behaviour {
public:
    engine::Handle<engine::Image> thisImg;
    /// The language-neutral picture name.
    std::string texNameDefault;
    bool inited = false;
    bool flashDone = false;
    std::function<void()> onDone;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, thisImg, texNameDefault)

    void OnEnable() override;

    /// The base of a localised sprite name: the name with its trailing characters removed for as long as they occur
    /// in the first language suffix it contains, or nothing when it contains none.
    static std::optional<std::string> BaseName(const std::string& sprite);

private:
    engine::Routine Swap();
};

/// Centres a localised picture in a bar of a fixed width.
class CleaBarImgMid : public engine::Behaviour {
public:
    engine::Handle<MutiLanguageTxtImg> _MutiLanguageTxtImg;
    float maxLength = 0;
    glm::vec3 localPos{0};
    bool isFirst = true;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, _MutiLanguageTxtImg, maxLength)

    void OnEnable() override;

private:
    void Centre();
    glm::vec3 Position() const;
    void Place(const glm::vec3& position);
};

/// Puts children in the order wanted for Arabic.
class ArlabicResorter : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::Node>> transfS;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, transfS)
    void OnEnable() override;
};
