#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace Kvt {

/// The date and time texts of one culture, as the player's local records write and read them: a short date, and a
/// default text of short date and long time.
class DateCulture {
public:
    /// The culture of a language index: 0 "en", 1 "es-ES", 2 "zh-TW", 3 "ar", 4 "pt-BR", 5 "ja-JP", 6 "ko-KR";
    /// any other index "en".
    static DateCulture ForLanguage(int languageIndex);

    const std::string& Name() const { return name_; }
    /// A moment's local date, such as "12/28/2026".
    std::string ShortDate(std::time_t moment) const;
    /// A moment's local date and time, such as "12/28/2026 9:03:04 PM".
    std::string DefaultText(std::time_t moment) const;
    /// The local moment of a text in either form (a short date is its midnight); none when it does not parse.
    std::optional<std::time_t> Parse(std::string_view text) const;

private:
    DateCulture(std::string name, std::string shortDate, std::string longTime, std::string am, std::string pm);
    std::string Format(std::string_view pattern, const std::tm& local) const;
    bool ParsePart(std::string_view pattern, std::string_view& text, std::tm& fields, int& hour12, int& half) const;

    std::string name_;
    std::string shortDate_;
    std::string longTime_;
    std::string am_;
    std::string pm_;
};

}  // namespace Kvt
