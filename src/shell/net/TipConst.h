#pragma once

#include <string>

/// The minor-protection notices. Each is framed by three line breaks before and after, but for the rules notice.
struct TipConst {
    static std::string FCM_Login_Reject_1();
    static std::string FCM_Login_Resolve_1();
    static std::string FCM_Pay_Limit_1();
    static std::string FCM_Pay_Limit_2();
    static std::string FCM_Pay_Limit_3();
    static std::string FCM_Pay_Limit_4();
    /// The rules for minors in eight lines, one line feed apart and unframed. Nothing in the game shows it.
    static std::string FCM_Font_Tip_1();
};
