#pragma once

#include <string>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/scene/Behaviour.h"

/// The small stored class of the first example.
struct Foo {
    std::int32_t a = 0;
    float b = 0;
    bool c = false;
    ENGINE_FIELDS(a, b, c)
};

/// A form of two rows over the typed store: a secret saved encrypted, a name saved plainly.
class VltDemo : public engine::Behaviour {
public:
    static constexpr const char* kDefaultSecret = "bla bla bla";
    static constexpr const char* kDefaultName = "Tandu";

    std::string _secretString;
    std::string _name;
    /// What the demo handed to the developer log, in order.
    std::vector<std::string> lines;

    void Start() override;
    void OnLateUpdate() override;

    void SaveSecret();
    void LoadSecret();
    void SaveName();
    void LoadName();
};

/// Writes one or two values of several kinds and reads them back once, when it begins.
class VltExample1 : public engine::Behaviour {
public:
    std::vector<std::string> lines;
    void Start() override;
};

/// Writes a list of points and reads one back, when it begins.
class VltExample2 : public engine::Behaviour {
public:
    std::vector<std::string> lines;
    void Start() override;
};
