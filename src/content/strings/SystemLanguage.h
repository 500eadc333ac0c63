#pragma once

#include <string>

/// The device languages, numbered as saved language choices store them.
enum class SystemLanguage : int {
    Unknown = 0,
    Arabic = 1,
    Chinese = 6,
    English = 10,
    French = 14,
    Japanese = 22,
    Korean = 23,
    Portuguese = 28,
    Spanish = 34,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
};

/// The device language of a text code such as the environment's ("pt", "zh-hant"); English for codes without one.
SystemLanguage SystemLanguageOfCode(const std::string& code);
