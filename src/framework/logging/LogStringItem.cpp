/*
 * Builds the file text of one log entry in a member buffer and returns a reference to it, which
 * the next call overwrites.
 */
#include "framework/logging/LogStringItem.h"

#include "framework/util/DateFormat.h"

namespace Qv::RDCenter {

const std::string& LogStringItem::ToString() {
    _sb.clear();
    // An unset or empty format leaves out the brackets too.
    if (dateFormat && !dateFormat->empty()) {
        _sb += '[';
        _sb += FormatLocalTime(*dateFormat, date);
        _sb += ']';
    }
    if (logTypeTag) _sb += *logTypeTag;
    _sb += logString;
    _sb += '\n';
    if (stackTrace) {
        _sb += kStackTraceHeader;
        _sb += '\n';
        _sb += *stackTrace;
        _sb += '\n';
    }
    return _sb;
}

}  // namespace Qv::RDCenter
