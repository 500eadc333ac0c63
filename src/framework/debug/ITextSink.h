#pragma once

#include <string>

namespace Qv::RDCenter {

/// What the on-screen log writes to: a text element of the interface layer.
class ITextSink {
public:
    virtual ~ITextSink() = default;
    virtual void SetText(const std::string& text) = 0;
};

}  // namespace Qv::RDCenter
