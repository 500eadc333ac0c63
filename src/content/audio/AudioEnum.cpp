/*
 * Turns an AudioEnum value into the name of its sound event. Convert2str looks in a table of
 * irregular names first and otherwise derives the name from the spelling of the identifier, which
 * IdentifierNames splits out of the EnumNames text once and keeps. Values serve as positions in
 * that list, so they must run from 0 without gaps.
 */
#include "content/audio/AudioEnum.h"

#include <array>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

namespace {

/// The events whose names do not follow the rule of the identifier in lower case and "_SE".
constexpr std::array<std::pair<AudioEnum, std::string_view>, 16> kIrregularNames = {{
    {BGM_ENTRY, "bgm_Entry_SE"},
    {BUILD_FINISH, "build finish SE"},
    {COINBORN, "CoinBorn_SE"},
    {GET_COIN, "get coin SE"},
    {GET_ITEM, "get item SE"},
    {GOAL_FINISH, "goal finish SE"},
    {LEVEL_CLEAR, "level clear SE"},
    {MODEL_TO_COIN, "model to coin SE"},
    {OPEN_CHEST, "open chest SE"},
    {SECOND_30, "second_SE"},
    {STAR1, "star_first_SE"},
    {STAR2, "star_second_SE"},
    {STAR3, "star_third_SE"},
    {CHICKEN_MAIN, "Chicken_main_SE"},
    {CHICKEN_GAME, "Chicken_gaming_SE"},
    {CREATE_HAMMER, "crate_hammer_SE"},
}};

const std::vector<std::string>& IdentifierNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> split;
        std::string current;
        for (const char c : EnumNames(AudioEnum{})) {
            if (c == ',') {
                split.push_back(current);
                current.clear();
            } else if (!std::isspace(static_cast<unsigned char>(c))) {
                current += c;
            }
        }
        // No comma follows the last identifier, so it is added after the loop.
        split.push_back(current);
        return split;
    }();
    return names;
}

}  // namespace

std::string Convert2str(AudioEnum ae) {
    // The range check also keeps the at() below from throwing.
    if (ae < 0 || ae >= kAudioEnumCount) return {};
    for (const auto& [id, name] : kIrregularNames) {
        if (id == ae) return std::string(name);
    }
    // An identifier ABC_1 would become "abc_1_SE".
    std::string name = IdentifierNames().at(static_cast<std::size_t>(ae));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + "_SE";
}
